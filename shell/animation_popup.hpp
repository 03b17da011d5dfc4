#pragma once
// Pops an element in when it is shown: its scale follows a curve from 0 through 110 %
// back to its rest scale, a quarter of a second in game time with the built-in curve.

#include <glm/vec3.hpp>

#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/tween/float_curve.hpp"

namespace carpool {

class AnimationPopup : public platform::Component {
  public:
    platform::GameObject* tr = nullptr;
    glm::vec3 currentScale{1.0f};  // the rest scale, captured at creation
    bool reverse = false;
    bool startAnimation = false;
    float t = 0.0f;  // curve time
    bool ownCurve = false;
    platform::FloatCurve scaleCurve;  // authored with ownCurve, otherwise built in

    // Runs the pop from the start, or backwards from the end.
    void StartPopup(bool reverse);
    void SetCurve();
    void ResetScale();
    void PopupAnimation();

  protected:
    void onCreate() override;
    void onEnable() override;
    void onLateUpdate() override { PopupAnimation(); }
};

}  // namespace carpool
