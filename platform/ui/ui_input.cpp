#include "platform/ui/ui_input.hpp"

#include "platform/core/engine.hpp"
#include "platform/input/tap_router.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/ui_raycast.hpp"

namespace platform {
namespace {

Button* findButton(GameObject& object) {
    for (GameObject* o = &object; o; o = o->parent()) {
        if (Button* button = o->getComponent<Button>()) return button;
    }
    return nullptr;
}

}  // namespace

UiInput::UiInput(Engine& engine) : engine_(engine) {
    engine_.service<TapRouter>().uiConsumes = [this](const PointerEvent& e) { return handle(e); };
}

bool UiInput::handle(const PointerEvent& event) {
    if (event.phase == PointerPhase::Down) {
        pressed_ = raycastUi(engine_, event.position);
        pressedLifetime_ = pressed_ ? pressed_->lifetime() : Lifetime{};
        return pressed_ != nullptr;
    }
    if (event.phase != PointerPhase::Up) return pressed_ != nullptr;
    GameObject* pressed = pressed_;
    const bool mine = pressed != nullptr;
    const bool alive = mine && !pressedLifetime_.expired();
    pressed_ = nullptr;
    pressedLifetime_ = {};
    if (alive && raycastUi(engine_, event.position) == pressed) {
        if (Button* button = findButton(*pressed)) {
            Engine::guarded(&button->gameObject(), "click", [button] { button->click(); });
        }
    }
    // A release belongs to whoever had the press; one that started on the scene and
    // ends over a button is the scene's.
    return mine;
}

}  // namespace platform
