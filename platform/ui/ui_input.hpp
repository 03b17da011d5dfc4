#pragma once
// Taps on the UI. The UI sees every pointer press before the 3D scene: a press on a UI
// element that catches taps belongs to the UI (the scene behind sees nothing of it), and
// when its release lands on the same element, the Button on that element or its nearest
// parent with one is clicked. It runs inside the tap router's UI check, so one pointer
// event reaches either the UI or the scene, never both. Every Canvas brings it along.

#include "platform/core/engine_service.hpp"
#include "platform/core/input.hpp"
#include "platform/core/lifetime.hpp"

namespace platform {

class Engine;
class GameObject;

class UiInput : public EngineService {
  public:
    explicit UiInput(Engine& engine);

    // True when the event belongs to the UI; handles it.
    bool handle(const PointerEvent& event);

  private:
    Engine& engine_;
    GameObject* pressed_ = nullptr;
    Lifetime pressedLifetime_;
};

}  // namespace platform
