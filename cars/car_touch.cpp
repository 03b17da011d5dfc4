#include "cars/car_touch.hpp"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "board/game_manager.hpp"
#include "cars/clickable_object.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/input/collider.hpp"
#include "platform/input/tap_router.hpp"
#include "platform/render/data/camera.hpp"

namespace carpool {

float Footprint::distanceTo(glm::vec2 point) const {
    const glm::vec2 outside = glm::max(glm::max(min - point, point - max), glm::vec2(0.0f));
    return glm::length(outside);
}

namespace {

// A car's footprint as its colliders are added, in any order (the box around all their
// corners); a corner behind the camera leaves it none, since it has no place on the screen.
class FootprintSum {
  public:
    void add(const platform::ScreenProjection& toScreen, const platform::BoxCollider& collider) {
        if (behind_) return;
        const glm::vec3 half = glm::abs(collider.size) * 0.5f;
        const glm::mat4 toWorld = collider.transform().localToWorld();
        // The box cut level at half its height: seen from above and in front, the whole
        // box would reach well into the next cell, taking touches meant for the car there.
        for (int corner = 0; corner < 4; ++corner) {
            const glm::vec3 sign((corner & 1) ? 1.0f : -1.0f, 0.0f, (corner & 2) ? 1.0f : -1.0f);
            // As Transform::transformPoint, with the matrix made once for the four corners.
            const glm::vec3 world(toWorld * glm::vec4(collider.center + sign * half, 1.0f));
            const glm::vec3 screen = toScreen(world);
            if (screen.z <= 0.0f) {
                behind_ = true;
                box_.reset();
                return;
            }
            const glm::vec2 at(screen.x, screen.y);
            if (!box_) box_ = Footprint{at, at};
            box_->min = glm::min(box_->min, at);
            box_->max = glm::max(box_->max, at);
        }
    }
    const std::optional<Footprint>& footprint() const { return box_; }

  private:
    std::optional<Footprint> box_;
    bool behind_ = false;
};

}  // namespace

std::optional<Footprint> carFootprint(const platform::ScreenProjection& toScreen,
                                      const ClickableObject& car) {
    FootprintSum sum;
    for (const platform::BoxCollider* collider :
         car.gameObject().getComponentsInChildren<platform::BoxCollider>()) {
        if (collider->enabled()) sum.add(toScreen, *collider);
    }
    return sum.footprint();
}

std::optional<Footprint> carFootprint(platform::Engine& engine, const ClickableObject& car) {
    const platform::Camera* camera = platform::Camera::main(engine);
    if (!camera) return std::nullopt;
    return carFootprint(camera->screenProjection(engine.screen()), car);
}

bool takesTouches(const GameManager& gm, const ClickableObject& car) {
    if (!car.gameObject().activeInHierarchy() || !car.field) return false;
    if (car.mechanicType != MechanicType::Color || car.isFull || car.atPark || car.myParkField)
        return false;
    if (!gm.field_bottom.contains(car.field->x, car.field->y)) return false;
    return gm.field_bottom(car.field->x, car.field->y)->mechanicType == MechanicType::Color;
}

namespace {

ClickableObject* carOf(platform::GameObject* object) {
    if (!object) return nullptr;
    return dynamic_cast<ClickableObject*>(platform::findTapHandler(*object));
}

// The nearer of two cars near a touch: the one whose footprint is closer, then the one
// whose middle is (footprints seen in perspective overlap a little).
struct Nearest {
    ClickableObject* car = nullptr;
    float distance = std::numeric_limits<float>::infinity();
    float toMiddle = std::numeric_limits<float>::infinity();

    void offer(ClickableObject* candidate, float d, float middle) {
        if (d < distance || (d == distance && middle < toMiddle)) {
            car = candidate;
            distance = d;
            toMiddle = middle;
        }
    }
};

}  // namespace

ClickableObject* pickCar(platform::Engine& engine, glm::vec2 screenPoint) {
    if (!GameManager::instance) return nullptr;
    return pickCar(engine, screenPoint,
                   engine.service<platform::TapRouter>().pickUnder(screenPoint));
}

ClickableObject* pickCar(platform::Engine& engine, glm::vec2 screenPoint,
                         platform::GameObject* hit) {
    const GameManager* gm = GameManager::instance;
    if (!gm) return nullptr;
    ClickableObject* under = carOf(hit);
    if (under && !takesTouches(*gm, *under)) under = nullptr;
    if (under && under->IsClickable()) return under;

    const platform::Camera* camera = platform::Camera::main(engine);
    if (!camera) return under;
    const platform::ScreenProjection toScreen = camera->screenProjection(engine.screen());
    const float margin = kTouchMarginMm * engine.screen().pixelsPerMillimetre;
    std::vector<ClickableObject*> cars;
    for (ClickableObject* car : gm->clickables) {
        if (car && car != under && takesTouches(*gm, *car)) cars.push_back(car);
    }
    // The cars' footprints from one pass over the shown box colliders, each added to every
    // car it lies under: the same boxes as a search of each car's objects (carFootprint),
    // without the search.
    std::vector<std::pair<const platform::GameObject*, std::size_t>> byObject;
    byObject.reserve(cars.size());
    for (std::size_t k = 0; k < cars.size(); ++k) byObject.emplace_back(&cars[k]->gameObject(), k);
    std::sort(byObject.begin(), byObject.end());
    std::vector<FootprintSum> sums(cars.size());
    for (const platform::BoxCollider* collider : engine.findAll<platform::BoxCollider>()) {
        if (!collider->enabled()) continue;
        for (const platform::GameObject* o = &collider->gameObject(); o; o = o->parent()) {
            auto at = std::lower_bound(byObject.begin(), byObject.end(),
                                       std::make_pair(o, std::size_t{0}));
            for (; at != byObject.end() && at->first == o; ++at)
                sums[at->second].add(toScreen, *collider);
        }
    }
    Nearest canLeave;
    Nearest cannotLeave;
    for (std::size_t k = 0; k < cars.size(); ++k) {
        ClickableObject* car = cars[k];
        const std::optional<Footprint>& footprint = sums[k].footprint();
        if (!footprint) continue;
        const float d = footprint->distanceTo(screenPoint);
        if (d > margin) continue;
        const float middle = glm::length(footprint->center() - screenPoint);
        (car->IsClickable() ? canLeave : cannotLeave).offer(car, d, middle);
    }
    if (canLeave.car) return canLeave.car;
    if (under) return under;
    return cannotLeave.car;
}

void CarTouch::onEnable() {
    platform::Engine* engine = &this->engine();
    engine->service<platform::TapRouter>().picker = [engine](glm::vec2 point) {
        platform::GameObject* hit = engine->service<platform::TapRouter>().pickUnder(point);
        if (ClickableObject* car = pickCar(*engine, point, hit)) return &car->gameObject();
        return hit;
    };
}

void CarTouch::onDisable() {
    engine().service<platform::TapRouter>().picker = nullptr;
}

void CarTouch::onDestroy() {
    engine().service<platform::TapRouter>().picker = nullptr;
}

}  // namespace carpool
