/*
 * Turns pointer and typing events into presses, taps, clicks and focus changes on UI objects. A
 * Down picks an object by raycast and remembers it; the matching Up clears it and decides whether
 * the press was a tap. The pressed object and the focused field are kept as plain pointers between
 * events, each paired with a Lifetime that is checked before the pointer is followed. Typing goes
 * through focused(), so a field that died or gave up its focus gets none.
 */
#include "platform/ui/ui_input.hpp"

#include "platform/core/engine.hpp"
#include "platform/input/tap_router.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/ui_raycast.hpp"

namespace platform {
namespace {

template <class T>
T* findInParents(GameObject& object) {
    // The object itself comes first, so its own component wins over a parent's.
    for (GameObject* o = &object; o; o = o->parent()) {
        if (T* found = o->getComponent<T>()) return found;
    }
    return nullptr;
}

bool isUnder(const GameObject* object, const GameObject& ancestor) {
    // An object counts as under itself; a null object is under nothing.
    for (; object; object = object->parent()) {
        if (object == &ancestor) return true;
    }
    return false;
}

}  // namespace

UiInput::UiInput(Engine& engine) : engine_(engine) {
    engine_.service<TapRouter>().uiConsumes = [this](const PointerEvent& e) { return handle(e); };
    typingListener_ = engine_.input().typingEvents.add([this](const TypingEvent& e) { handle(e); });
}

UiInput::~UiInput() {
    // The listener captures `this`, so it must not outlive this object.
    engine_.input().typingEvents.remove(typingListener_);
}

InputField* UiInput::focused() const {
    // Expiry is tested before isFocused(), which would otherwise run on a dead field.
    if (!focused_ || focusedLifetime_.expired() || !focused_->isFocused()) return nullptr;
    return focused_;
}

void UiInput::focus(InputField* field, bool keepEdit) {
    InputField* current = focused();
    // A second tap in the field being edited stops here, so its edit goes on.
    if (current == field) return;
    if (current) {
        Engine::guarded(&current->gameObject(), "end edit",
                        [current, keepEdit] { current->endEdit(keepEdit); });
    }
    focused_ = field;
    focusedLifetime_ = field ? field->lifetime() : Lifetime{};
    if (field) field->focus();
}

bool UiInput::handle(const PointerEvent& event) {
    if (event.phase == PointerPhase::Down) {
        press(raycastUi(engine_, event.position));
        return pressed_ != nullptr;
    }
    if (event.phase != PointerPhase::Up) return pressed_ != nullptr;
    // release() clears pressed_, so the answer is taken first.
    const bool mine = pressed_ != nullptr;
    release(event);
    // A release belongs to whoever had the press; one that started on the scene and
    // ends over a button is the scene's.
    return mine;
}

void UiInput::press(GameObject* pressed) {
    pressed_ = pressed;
    pressedLifetime_ = pressed ? pressed->lifetime() : Lifetime{};
    // The old edit ends before the pressed object's handler runs. A press on a child of the field
    // keeps the edit.
    if (InputField* field = focused(); field && !(pressed && isUnder(pressed, field->gameObject())))
        focus(nullptr);
    if (!pressed) return;
    if (TapHandler* handler = findTapHandler(*pressed)) {
        Engine::guarded(pressed, "pointer down", [handler] { handler->onPointerDown(); });
    }
}

void UiInput::release(const PointerEvent& event) {
    GameObject* pressed = pressed_;
    const bool alive = pressed && !pressedLifetime_.expired();
    // Cleared before the handlers run, so the press is over whatever they do.
    pressed_ = nullptr;
    pressedLifetime_ = {};
    if (!alive) return;
    if (TapHandler* handler = findTapHandler(*pressed)) {
        Engine::guarded(pressed, "pointer up", [handler] { handler->onPointerUp(); });
    }
    // Objects die at the end of the frame, so `pressed` stays valid through the handlers;
    // the up handler may have moved or hidden it, so the raycast looks again.
    if (raycastUi(engine_, event.position) != pressed) return;
    if (TapHandler* handler = findTapHandler(*pressed)) {
        Engine::guarded(pressed, "tap", [handler] { handler->onTap(); });
    }
    if (Button* button = findInParents<Button>(*pressed)) {
        Engine::guarded(&button->gameObject(), "click", [button] { button->click(); });
    }
    if (InputField* field = findInParents<InputField>(*pressed);
        field && field->interactable && field->isActiveAndEnabled()) {
        focus(field);
    }
}

void UiInput::handle(const TypingEvent& event) {
    InputField* field = focused();
    if (!field) return;
    // A field switched off during its edit keeps the text typed so far and does not get this
    // event.
    if (!field->interactable || !field->isActiveAndEnabled()) {
        focus(nullptr);
        return;
    }
    if (!event.isKey) {
        field->type(event.text);
        return;
    }
    switch (event.key) {
        case Key::Backspace:
            field->backspace();
            break;
        case Key::Enter:
            focus(nullptr);
            break;
        case Key::Escape:
            focus(nullptr, false);
            break;
        case Key::Tab:
            break;
    }
}

}  // namespace platform
