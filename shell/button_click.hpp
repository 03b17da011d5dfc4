#pragma once
// The shell's button: while pressed it shrinks to 87.5 % of its rest scale, after the
// release it springs back (3 scale units a second of real time either way). A tap, or
// with callOnHold the press itself, runs its actions and plays a light haptic; a
// single-click button does so once in its object's life.

#include <glm/vec3.hpp>

#include "platform/core/component.hpp"
#include "platform/core/event.hpp"
#include "platform/core/game_object.hpp"
#include "platform/input/tap_router.hpp"

namespace carpool {

class ButtonClick : public platform::Component, public platform::TapHandler {
  public:
    bool singleClick = false;
    bool callOnHold = false;
    platform::Event<> onClick;

    bool _clickedOnce = false;
    bool startAnimate = false;
    bool animateUp = false;
    bool firstDown = false;
    platform::GameObject* tr = nullptr;
    glm::vec3 currentScale{1.0f};  // the rest scale, captured at the first press

    void CallFunction();

    void onPointerDown() override;
    void onPointerUp() override { animateUp = true; }
    void onTap() override;

  protected:
    void onCreate() override { tr = &gameObject(); }
    void onEnable() override { firstDown = false; }
    void onLateUpdate() override;
};

}  // namespace carpool
