/*
 * Turns pointer events into a press animation and a click. The press records the rest scale and
 * starts the animation, the release only flips its direction, and the late update moves the scale
 * until it is back at rest.
 */
#include "shell/button_click.hpp"

#include <glm/geometric.hpp>

#include "platform/core/engine.hpp"
#include "shell/game_sounds.hpp"
#include "shell/kivo.hpp"

namespace carpool {
namespace {

constexpr float kPressedScale = 0.875f;
constexpr float kSpeed = 3.0f;  // scale units per second of real time

// A straight step from `from` toward `to` of at most `maxStep`, landing on `to` within
// reach.
glm::vec3 moveTowards(glm::vec3 from, glm::vec3 to, float maxStep) {
    const glm::vec3 delta = to - from;
    const float distance = glm::length(delta);
    if (distance <= maxStep || distance == 0.0f) return to;
    return from + delta / distance * maxStep;
}

}  // namespace

void ButtonClick::onPointerDown() {
    if (!isActiveAndEnabled()) return;
    // Taken once per enabling: a second press during the spring back would otherwise record a
    // half-shrunk scale as the rest.
    if (!firstDown) {
        currentScale = tr->transform.localScale();
        firstDown = true;
    }
    startAnimate = true;
    animateUp = false;
    if (callOnHold) CallFunction();
}

void ButtonClick::onTap() {
    if (isActiveAndEnabled() && !callOnHold) CallFunction();
}

void ButtonClick::CallFunction() {
    if (singleClick && _clickedOnce) return;
    // Set before the actions run, so one that calls back in here cannot run them twice.
    if (singleClick) _clickedOnce = true;
    onClick.raise();
    Kivo::PlayHaptic(Kivo::HapticTypes::LightImpact);
    GameSounds::Play(GameSound::Button);
}

void ButtonClick::onLateUpdate() {
    if (!startAnimate) return;
    const glm::vec3 target = animateUp ? currentScale : currentScale * kPressedScale;
    // The step is a length over all three axes: from scale 1 the way down is 0.125 × √3 ≈ 0.217,
    // about 0.07 s.
    const float step = kSpeed * engine().time().unscaledDeltaTime;
    const glm::vec3 scale = moveTowards(tr->transform.localScale(), target, step);
    tr->transform.setLocalScale(scale);
    const glm::vec3 rest = scale - currentScale;
    // Only the way up ends the animation; a held button stays at its pressed target.
    if (animateUp && glm::dot(rest, rest) < 1e-10f) {
        startAnimate = false;
        animateUp = false;
    }
}

}  // namespace carpool
