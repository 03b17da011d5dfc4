/*
 * Turns a request into one solver answer. Request only raises a flag; onLateUpdate serves it on a
 * frame when the board is at rest, and give reads the board, runs the solver and stores the result
 * in last_. A Tap answer also sets car_ and sentOff_, which onLateUpdate compares on later frames
 * to decide whether the hint still holds. With shown false the same path runs, but no marker,
 * notice or log line appears.
 */
#include "content/hint/hint_script.hpp"

#include <cmath>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "board/game_manager.hpp"
#include "cars/clickable_object.hpp"
#include "content/board_rest.hpp"
#include "content/hint/live_board.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/render/data/mesh.hpp"
#include "platform/render/data/render_components.hpp"
#include "platform/render/data/shapes.hpp"
#include "shell/kivo.hpp"

namespace carpool {

namespace {

// A pin over the car: a ball on a short stem pointing down at it.
platform::Mesh markerMesh() {
    platform::Mesh pin;
    platform::shapes::append(pin, platform::shapes::sphere(0.22f, 16),
                             glm::translate(glm::mat4(1.0f), {0.0f, 0.38f, 0.0f}), 0);
    platform::shapes::append(pin, platform::shapes::cylinder(0.07f, 0.36f, 10),
                             glm::translate(glm::mat4(1.0f), {0.0f, 0.0f, 0.0f}), 0);
    return pin;
}

constexpr glm::vec4 kMarkerColour{1.0f, 0.86f, 0.1f, 1.0f};
constexpr glm::vec4 kMarkerLine{0.12f, 0.1f, 0.05f, 1.0f};
// Over the car's roof, bobbing a little so the eye finds it.
constexpr float kMarkerHeight = 1.25f;
// Swing to either side of kMarkerHeight: the marker moves between 1.13 and 1.37 above the car's
// position.
constexpr float kBob = 0.12f;
constexpr double kBobSeconds = 0.8;

// A car counts once however many of the three flags it has. Callers compare for inequality, so a
// fall in the count ends a hint just as a rise does.
std::size_t carsSentOff(const GameManager& gm) {
    std::size_t n = 0;
    for (const ClickableObject* c : gm.clickables)
        if (c && (c->myParkField || c->isFull || c->atPark)) ++n;
    return n;
}

}  // namespace

void HintScript::onCreate() {
    auto& meshes = engine().service<platform::MeshLibrary>();
    // The library is shared by name, so a second HintScript reuses the mesh the first one added.
    if (!meshes.find(kMarkerMesh)) meshes.add(kMarkerMesh, markerMesh());
    // In the world over the board, not on the panel's canvas, which is drawn flat.
    marker_ = &engine().createObject("HintMarker", &gameObject());
    auto& renderer = marker_->addComponent<platform::MeshRenderer>();
    renderer.mesh = kMarkerMesh;
    renderer.materials = {{"hint_marker", kMarkerColour, {}}};
    auto& outline = marker_->addComponent<platform::Outline>();
    outline.on = true;
    outline.color = kMarkerLine;
    outline.width = 4.0f;
    marker_->setActive(false);
}

void HintScript::Request() {
    requested_ = true;
}

void HintScript::onLateUpdate() {
    GameManager* gm = GameManager::instance;
    if (car_) {
        // The hint holds for the board it was given on: any car sent off ends it.
        if (!gm || !Kivo::IsGame() || carsSentOff(*gm) != sentOff_) {
            clearMarker();
        } else {
            placeMarker();
        }
    }
    // Without a built board the request stays pending; outside a game it is dropped below, so it
    // can't fire in a later level.
    if (!requested_ || !gm || !gm->boardBuilt()) return;
    if (!Kivo::IsGame()) {
        requested_ = false;
        return;
    }
    // A false from either call leaves the flag set, and the next frame tries again.
    if (boardAtRest(engine(), *gm) && give()) requested_ = false;
}

// True means the request is settled, even when no hint came of it; false asks for another try.
bool HintScript::give() {
    const GameManager& gm = *GameManager::instance;
    // Built on first use and kept, so later hints only read the board again. After a failed build
    // model_ stays null and the next request builds anew.
    if (!model_) {
        solver::ModelBuild build = hint::buildLiveModel(gm);
        if (!build.model) {
            if (shown) platform::log::warning("Hint: no hint for this level: " + build.error);
            last_ = solver::Hint{};
            return true;
        }
        model_ = std::move(build.model);
    }
    const std::optional<solver::BoardState> state = hint::readLiveBoard(gm, *model_);
    if (!state) return false;
    // Comes after the read, so a board that can't be read yet leaves the old marker standing, and
    // before the switch, so car_ stays null for every answer but Tap.
    clearMarker();
    last_ = solver::findHint(*model_, *state, kMaxStates);
    switch (last_->kind) {
        case solver::Hint::Kind::Tap:
            car_ = hint::carStandingAt(gm, last_->cell.x, last_->cell.y);
            // Taken for a quiet hint too, since hintedCar() must also expire once a car is sent
            // off.
            sentOff_ = carsSentOff(gm);
            if (shown) {
                platform::log::info("Hint: tap " + std::to_string(last_->cell.x) + "," +
                                    std::to_string(last_->cell.y));
            }
            if (car_) placeMarker();
            break;
        case solver::Hint::Kind::CannotWin:
            if (!shown) break;
            platform::log::info("Hint: the level can no longer be won");
            if (cannotWinNotice) cannotWinNotice->setActive(true);
            break;
        case solver::Hint::Kind::Unknown:
            if (shown)
                platform::log::info("Hint: no answer within " + std::to_string(kMaxStates) +
                                    " boards");
            break;
        case solver::Hint::Kind::Over:
            break;
    }
    return true;
}

void HintScript::placeMarker() {
    if (!marker_ || !car_ || !shown) return;
    // One full turn per kBobSeconds: at 0.2 s the phase is a quarter turn and bob reaches its peak
    // of 0.12.
    const double phase = engine().time().time / kBobSeconds * 2.0 * 3.14159265358979;
    const float bob = kBob * static_cast<float>(std::sin(phase));
    marker_->transform.setPosition(car_->transform().position() +
                                   glm::vec3(0.0f, kMarkerHeight + bob, 0.0f));
    marker_->setActive(true);
}

void HintScript::clearMarker() {
    car_ = nullptr;
    if (marker_) marker_->setActive(false);
}

}  // namespace carpool
