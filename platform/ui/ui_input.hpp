#pragma once
// Taps and typing on the UI. The UI sees every pointer press before the 3D scene: a press
// on a UI element that catches taps belongs to the UI (the scene behind sees nothing of
// it). The TapHandler on that element or its nearest parent with one hears the press and
// the release, wherever the release lands; when the release lands on the same element it
// also gets the tap, the Button there is clicked and the InputField there takes the
// focus. Any press outside the focused field ends its edit. Typed text and editing keys
// go to the focused field. It runs inside the tap router's UI check, so one pointer
// event reaches either the UI or the scene, never both. Every Canvas brings it along.

#include "platform/core/engine_service.hpp"
#include "platform/core/input.hpp"
#include "platform/core/lifetime.hpp"

namespace platform {

class Engine;
class GameObject;
class InputField;

class UiInput : public EngineService {
  public:
    explicit UiInput(Engine& engine);
    ~UiInput() override;

    // True when the event belongs to the UI; handles it.
    bool handle(const PointerEvent& event);
    void handle(const TypingEvent& event);

    // The field that typing goes to, or null.
    InputField* focused() const;

  private:
    void press(GameObject* pressed);
    void release(const PointerEvent& event);
    // Ends the current edit (keeping or putting back its text) and focuses `field`.
    void focus(InputField* field, bool keepEdit = true);

    Engine& engine_;
    ListenerId typingListener_ = 0;
    GameObject* pressed_ = nullptr;
    Lifetime pressedLifetime_;
    InputField* focused_ = nullptr;
    Lifetime focusedLifetime_;
};

}  // namespace platform
