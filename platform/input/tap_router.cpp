/*
 * Turns the input's pointer events into calls on TapHandler components. The constructor subscribes
 * handle(), which remembers the object picked on a press, with its lifetime, until the release
 * picks again and the two are compared. Every pick goes through pick(), so a custom picker governs
 * presses and releases alike.
 */
#include "platform/input/tap_router.hpp"

#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/input/collider.hpp"
#include "platform/input/physics.hpp"
#include "platform/render/data/camera.hpp"

namespace platform {

// Destroyed components can still be in the list, so they are skipped. On one object the first
// handler in component order wins, and a parent is asked only when the object has none.
TapHandler* findTapHandler(GameObject& object) {
    for (GameObject* o = &object; o; o = o->parent()) {
        for (const auto& c : o->components()) {
            if (c->isDestroyed()) continue;
            if (auto* handler = dynamic_cast<TapHandler*>(c.get())) return handler;
        }
    }
    return nullptr;
}

TapRouter::TapRouter(Engine& engine) : engine_(engine) {
    listener_ = engine_.input().pointerEvents.add([this](const PointerEvent& e) { handle(e); });
}

// The listener captures `this`, so it must go before the router does; the engine has to outlive
// the router.
TapRouter::~TapRouter() {
    engine_.input().pointerEvents.remove(listener_);
}

void TapRouter::onFramePhase(FramePhase) {
    // Events arrive through the input's event, raised in the same input step.
}

GameObject* TapRouter::pick(glm::vec2 screenPoint) const {
    return picker ? picker(screenPoint) : pickUnder(screenPoint);
}

GameObject* TapRouter::pickUnder(glm::vec2 screenPoint) const {
    const Camera* camera = Camera::main(engine_);
    if (!camera) return nullptr;
    const Ray ray = camera->screenPointToRay(screenPoint, engine_.screen());
    std::optional<RaycastHit> hit = raycast(engine_, ray, camera->farClipPlane, layerMask);
    return hit ? &hit->collider->gameObject() : nullptr;
}

void TapRouter::handle(const PointerEvent& event) {
    if (event.phase == PointerPhase::Move) return;
    if (uiConsumes && uiConsumes(event)) {
        // The UI took it: a press there starts no 3D press, and a release there ends any.
        if (event.phase == PointerPhase::Up) {
            // A 3D press released over the UI is dropped here without onPointerUp or onTap.
            pressed_ = nullptr;
            pressedLifetime_ = {};
        }
        return;
    }
    if (event.phase == PointerPhase::Down) {
        pressed_ = pick(event.position);
        // The object may be destroyed between press and release, which the bare pointer cannot
        // show; the lifetime can.
        pressedLifetime_ = pressed_ ? pressed_->lifetime() : Lifetime{};
        if (pressed_) {
            if (TapHandler* h = findTapHandler(*pressed_)) {
                Engine::guarded(pressed_, "pointer down", [h] { h->onPointerDown(); });
            }
        }
        return;
    }
    // Release.
    GameObject* pressed = pressed_;
    const bool alive = pressed && !pressedLifetime_.expired();
    // Cleared before any handler runs, so each return below leaves no press behind.
    pressed_ = nullptr;
    pressedLifetime_ = {};
    if (!alive) return;
    TapHandler* handler = findTapHandler(*pressed);
    if (handler) Engine::guarded(pressed, "pointer up", [handler] { handler->onPointerUp(); });
    if (pick(event.position) != pressed) return;
    // The up handler may have changed things; look again before delivering.
    if (!pressed->activeInHierarchy()) return;
    if (TapHandler* h = findTapHandler(*pressed)) {
        Engine::guarded(pressed, "tap", [h] { h->onTap(); });
    }
}

}  // namespace platform
