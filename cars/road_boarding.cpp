// The car's side of road boarding (the road-boarding switch `midToTop` on): it reserves
// front passengers of its colour when it is sent off, listens to the columns' "Collect"
// triggers instead of the slots' "Park" triggers while it holds reservations, and picks
// them up as it drives past. A car that fills up on the road is done, frees its slot and
// slides off the road.

#include <algorithm>
#include <vector>

#include <glm/glm.hpp>

#include "board/game_manager.hpp"
#include "board/settings_script.hpp"
#include "boarding/collectable_object.hpp"
#include "boarding/field_script.hpp"
#include "cars/clickable_object.hpp"
#include "cars/design_handler.hpp"
#include "platform/core/game_object.hpp"
#include "platform/spline/spline_follower.hpp"
#include "platform/tween/tween.hpp"
#include "shell/game_sounds.hpp"

namespace carpool {

namespace {

constexpr int kParkGroup = 0;
constexpr int kCollectGroup = 1;
constexpr float kSlideDistance = 10.0f;
constexpr float kSlideSpeed = 3.0f;

bool roadBoarding() {
    return SettingsScript::instance && SettingsScript::instance->midToTop;
}

bool contains(const std::vector<CollectableObject*>& list, const CollectableObject* c) {
    return std::find(list.begin(), list.end(), c) != list.end();
}

}  // namespace

void ClickableObject::CheckTopToCollect() {
    GameManager* gm = GameManager::instance;
    if (!gm) return;
    for (const auto& column : gm->field_top) {
        if (column.empty()) continue;
        CollectableObject* f = column.front();
        if (f->colorType != colorType || f->isMoving || contains(willCollect, f) ||
            !f->gameObject().activeSelf())
            continue;
        const bool aboardAnyCar =
            std::any_of(gm->field_middle.begin(), gm->field_middle.end(), [f](FieldScript* s) {
                return s->clickableObject && contains(s->clickableObject->collectableObjects, f);
            });
        if (!aboardAnyCar) willCollect.push_back(f);
    }
}

void ClickableObject::CheckTriggerGroup() {
    SetTriggerGroup(!willCollect.empty() && roadBoarding() ? kCollectGroup : kParkGroup);
}

void ClickableObject::SetTriggerGroup(int index) {
    if (splineFollower) splineFollower->setTriggerGroup(index);
}

void ClickableObject::SetCollectTrigger(CollectableObject* c) {
    collectTrigger = c;
}

void ClickableObject::Collect(CollectableObject* c) {
    if (contains(collectableObjects, c)) return;
    collectableObjects.push_back(c);
    GameSounds::PlayBoarding(static_cast<int>(collectableObjects.size()));
    std::erase(willCollect, c);
    if (designHandler) designHandler->SetCount(static_cast<int>(collectableObjects.size()));
    c->gameObject().setActive(false);
    if (GameManager::instance) GameManager::instance->RemoveCollectableFromTopField(c);
}

void ClickableObject::OnCrossCollect(platform::SplineFollower* user) {
    if (!roadBoarding() || !user) return;
    if (user == splineFollower && DropTakenReservations()) CheckTriggerGroup();
    if (willCollect.empty() || user != splineFollower || !collectTrigger ||
        collectTrigger != willCollect.front())
        return;
    Collect(willCollect.front());
    CheckTopToCollect();
    CheckTriggerGroup();
    if (collectableObjects.size() == 3) LeaveRoadFull();
}

bool ClickableObject::DropTakenReservations() {
    GameManager* gm = GameManager::instance;
    if (!gm) return false;
    const auto waiting = [gm](const CollectableObject* c) {
        return std::any_of(gm->field_top.begin(), gm->field_top.end(),
                           [c](const auto& column) { return contains(column, c); });
    };
    return std::erase_if(willCollect, [&](const CollectableObject* c) { return !waiting(c); }) > 0;
}

void ClickableObject::LeaveRoadFull() {
    if (splineFollower) splineFollower->setFollow(false);
    FieldScript* slot = myParkField;
    if (slot) slot->isMoving = false;
    // As a car filled in its slot: done (the win check runs before it moves), emptied,
    // no longer offered to the player, and its slot free at once.
    Done();
    collectableObjects.clear();
    isFull = true;
    SetClickable(false);
    myParkField = nullptr;
    if (slot) slot->SetObject(nullptr);

    const glm::vec3 from = transform().position();
    const std::vector<glm::vec3> points{from, from + glm::vec3(kSlideDistance, 0.0f, 0.0f)};
    const float d = GameManager::CalculateTotalDistance(points);
    platform::GameObject* car = &gameObject();
    platform::tween::moveTo(transform(), points.back(), d / kSlideSpeed).onComplete([car] {
        car->setActive(false);
    });
}

}  // namespace carpool
