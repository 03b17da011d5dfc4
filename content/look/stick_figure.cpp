#include "content/look/stick_figure.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "platform/core/engine.hpp"
#include "platform/core/transform.hpp"
#include "platform/render/data/render_components.hpp"

namespace carpool::look {

namespace {
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
// How fast the swing grows when walking starts and dies down when it stops (per second).
constexpr float kSwingBlend = 10.0f;
constexpr float kBob = 0.04f;

// The animator's parameters, named once: a look-up by a literal makes the string each time.
const std::string kJumpTrigger = "jump";
const std::string kWalkingFlag = "isWalking";
const std::string kSpeedValue = "speed";

glm::quat turnAbout(glm::vec3 axis, float degrees) {
    return glm::angleAxis(glm::radians(degrees), axis);
}

// A limb turns about x (its swing) and z (how it hangs) only, and hangs at one of a few
// fixed angles, made once.
const glm::quat kLegHang = turnAbout({0.0f, 0.0f, 1.0f}, 0.0f);
const glm::quat kLeftArmHang = turnAbout({0.0f, 0.0f, 1.0f}, -8.0f);
const glm::quat kLeftArmRaised = turnAbout({0.0f, 0.0f, 1.0f}, -160.0f);
const glm::quat kRightArmRaised = turnAbout({0.0f, 0.0f, 1.0f}, 160.0f);

// Transform::fromEuler({pitch, 0, roll}) is normalize(yaw * swing * hang) with no yaw. Its
// products are written out here without the yaw (the identity) and without the terms that
// are zero (the swing's y and z, the hang's x and y): what is left is each term that is not
// zero, the same product as there, and adding or taking a zero changes no value. So a limb
// gets the same rotation, value for value (a zero component may differ in sign only), for
// one sine and cosine.
glm::quat limbTurn(float pitch, const glm::quat& hang) {
    const float half = glm::radians(pitch) * 0.5f;
    const float c = std::cos(half);
    const float s = std::sin(half);
    return glm::normalize(glm::quat(c * hang.w, glm::vec3(s * hang.w, -(s * hang.z), c * hang.z)));
}

void setSwing(platform::Transform* limb, float pitch, const glm::quat& hang) {
    if (limb) limb->setUnitLocalRotation(limbTurn(pitch, hang));
}

// A walking figure's right limb swings and hangs the other way from its left one: with the
// angles negated, limbTurn's sine and the hang's z change sign and the cosines do not
// (sine odd, cosine even: exactly so over the small angles a limb swings through), so its
// turn is the left one's with x and z negated, the same value limbTurn would make.
void setSwings(platform::Transform* left, platform::Transform* right, float leftPitch,
               const glm::quat& leftHang) {
    const glm::quat turn = limbTurn(leftPitch, leftHang);
    if (left) left->setUnitLocalRotation(turn);
    if (right) right->setUnitLocalRotation(glm::quat(turn.w, -turn.x, turn.y, -turn.z));
}
}  // namespace

void StickFigurePose::onUpdate() {
    const bool newParameters = anim && (anim != seenAnim_ || anim->changes() != seenChanges_);
    // Standing still, posed, with no new parameter since the last frame: this frame would
    // pose the same.
    const bool atRest = posed_ && stride_ == 0.0f && jumpLeft_ == 0.0f;
    if (atRest && !newParameters) {
        // Until a parameter changes, the figure rests: the animator wakes it then.
        if (anim) {
            anim->wakeOnChange([this, alive = lifetime()] {
                if (!platform::expired(alive)) resumeUpdate();
            });
            pauseUpdate();
        }
        return;
    }
    const float dt = engine().time().deltaTime;
    if (newParameters) {
        if (anim->hasTrigger(kJumpTrigger)) {
            anim->resetTrigger(kJumpTrigger);
            jumpLeft_ = kJumpTime;
        }
        walking_ = anim->getBool(kWalkingFlag);
        strides_ = std::clamp(anim->getFloat(kSpeedValue) * kStridesPerSpeed, 0.0f, kMaxStrides);
        seenAnim_ = anim;
        seenChanges_ = anim->changes();
    } else if (!anim) {
        walking_ = false;
    }
    jumpLeft_ = std::max(jumpLeft_ - dt, 0.0f);

    const float target = walking_ ? 1.0f : 0.0f;
    stride_ += (target - stride_) * std::min(kSwingBlend * dt, 1.0f);
    // The swing dies away exponentially; a thousandth of it shows as nothing.
    if (!walking_ && stride_ < 1e-3f) stride_ = 0.0f;
    if (walking_) phase_ = std::fmod(phase_ + strides_ * kTwoPi * dt, kTwoPi);
    pose();
}

void StickFigurePose::pose() {
    const bool jump = jumping();
    const float s = jump ? 0.0f : std::sin(phase_) * stride_;
    const float bob = jump ? 0.0f : kBob * std::abs(std::sin(phase_)) * stride_;
    if (posed_ && jump == posedJumping_ && s == posedSwing_ && bob == posedBob_) return;
    posed_ = true;
    posedJumping_ = jump;
    posedSwing_ = s;
    posedBob_ = bob;
    if (jump) {
        // Arms up over the head, legs drawn in.
        setSwing(leftArm, 0.0f, kLeftArmRaised);
        setSwing(rightArm, 0.0f, kRightArmRaised);
        setSwing(leftLeg, -25.0f, kLegHang);
        setSwing(rightLeg, -25.0f, kLegHang);
        if (body) body->setLocalPosition({0.0f, 0.0f, 0.0f});
        return;
    }
    // Opposite arm and leg swing together; arms hang a little away from the body.
    setSwings(leftLeg, rightLeg, kLegSwing * s, kLegHang);
    setSwings(leftArm, rightArm, -kArmSwing * s, kLeftArmHang);
    if (body) body->setLocalPosition({0.0f, bob, 0.0f});
}

}  // namespace carpool::look
