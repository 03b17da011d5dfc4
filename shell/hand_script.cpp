/*
 * Places an on-screen hand once a frame, in pixels from the bottom-left corner. Pointing at an
 * object comes first; the finger is followed only when there is no such object or Point() refuses
 * it. Both ways write the same position, so a gliding hand sets out from where the pointing left
 * it.
 */
#include "shell/hand_script.hpp"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/core/engine.hpp"
#include "platform/render/data/camera.hpp"
#include "platform/ui/ui_layout.hpp"

namespace carpool {

glm::vec2 HandScript::pointer() const {
    // Pointer events count from the top of the screen.
    const glm::vec2 p = engine().input().position();
    // On a screen 1280 pixels high, a pointer at y 100 becomes 1180.
    return {p.x, static_cast<float>(engine().screen().height) - p.y};
}

void HandScript::onStart() {
    // Without this the first glide would start from the corner.
    position_ = pointer();
}

bool HandScript::Point() {
    platform::GameObject& hand = parent ? *parent : gameObject();
    const platform::Camera* camera = platform::Camera::main(engine());
    if (!camera || !pointAt->activeInHierarchy()) return false;
    const platform::Screen& screen = engine().screen();
    const glm::vec3 at = camera->worldToScreenPoint(pointAt->transform.position(), screen);
    if (at.z <= 0.0f) return false;
    const float height = static_cast<float>(screen.height);
    tapTime_ = std::fmod(tapTime_ + engine().time().deltaTime, kTapSeconds);
    // Runs from 0 up to 1 at 0.45 s and back to 0 at 0.9 s, so the press animation is on for the
    // middle half. At 0 the hand sits lowest, 0.012 × 1280 ≈ 15 pixels under the object on a
    // 1280-pixel screen.
    const float press = 0.5f - 0.5f * std::cos(6.2831853f * tapTime_ / kTapSeconds);
    if (parent) parent->setActive(true);
    if (anim) anim->setBool("press", press > 0.5f);
    // Pixels from the bottom-left corner; the fingertip dips onto the object and back.
    position_ = {at.x, height - at.y - kTapDepth * height * (1.0f - press)};
    platform::placeAtScreenPoint(hand, position_, {static_cast<float>(screen.width), height});
    return true;
}

void HandScript::onLateUpdate() {
    platform::Input& input = engine().input();
    if (pointAt && Point()) return;
    // Also hides a hand that was pointing until now when it does not follow the finger.
    if (parent) parent->setActive(followFinger && (alwaysOnDisplay || input.isDown()));
    if (!followFinger) return;
    if (anim) {
        if (input.pressedThisFrame()) anim->setBool("press", true);
        if (input.releasedThisFrame()) anim->setBool("press", false);
    }
    const glm::vec2 target = pointer();
    if (lerp) {
        const float dt = engine().time().deltaTime;
        // The clamp keeps a long frame from carrying the hand past the finger.
        position_ += (target - position_) * std::clamp(lerpSpeed * dt, 0.0f, 1.0f);
        const glm::vec2 rest = target - position_;
        const float maxStep = lerpSpeed / 20.0f * dt;
        const float distance = glm::length(rest);
        // The proportional step alone only nears the target; this constant one lets it arrive. At
        // distance 0 the first branch is taken, which avoids dividing by zero.
        position_ = distance <= maxStep ? target : position_ + rest / distance * maxStep;
    } else {
        position_ = target;
    }
    // The hand moves; this behaviour sits on an object that stays shown.
    platform::GameObject& hand = parent ? *parent : gameObject();
    const platform::Screen& screen = engine().screen();
    platform::placeAtScreenPoint(
        hand, position_, {static_cast<float>(screen.width), static_cast<float>(screen.height)});
}

}  // namespace carpool
