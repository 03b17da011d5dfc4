/*
 * Moves `t` along the scale curve in each late update and multiplies the rest scale by the curve's
 * value. Both ways to start write the first scale at once, without waiting for a step.
 */
#include "shell/animation_popup.hpp"

#include "platform/core/engine.hpp"

namespace carpool {

void AnimationPopup::onCreate() {
    tr = &gameObject();
    currentScale = tr->transform.localScale();
}

void AnimationPopup::onEnable() {
    SetCurve();
    reverse = false;
    t = 0.0f;
    startAnimation = true;
    ResetScale();
}

void AnimationPopup::SetCurve() {
    if (ownCurve) return;
    scaleCurve.clear();
    scaleCurve.addKey(0.0f, 0.0f);
    scaleCurve.addKey(0.5f, 1.1f);
    scaleCurve.addKey(1.0f, 1.0f);
}

void AnimationPopup::StartPopup(bool reverseIt) {
    SetCurve();
    reverse = reverseIt;
    t = reverse ? scaleCurve.endTime() : 0.0f;
    startAnimation = true;
    ResetScale();
}

void AnimationPopup::ResetScale() {
    if (tr) tr->transform.setLocalScale(currentScale * scaleCurve.evaluate(t));
}

void AnimationPopup::PopupAnimation() {
    if (!startAnimation) return;
    // Curve time runs four times as fast as game time: the built-in 1.1 key comes after 0.125 s,
    // the end after 0.25 s.
    const float step = 4.0f * engine().time().deltaTime;
    t += reverse ? -step : step;
    ResetScale();
    if (reverse ? t <= 0.0f : t >= scaleCurve.endTime()) startAnimation = false;
}

}  // namespace carpool
