#pragma once
// Poses a passenger's stick figure from its animation parameters every frame, in game
// time: "isWalking" swings arms and legs at a pace that follows "speed" (and bobs the
// body), standing still brings them back to rest, and the trigger "jump" (taken when it
// fires) throws the arms up and tucks the legs for the jump's quarter second. Turning is
// the passenger's own (it faces its slot); the pose only moves the limbs. A figure at rest
// does nothing until its animator wakes it with a change (`anim` is set as it is built).

#include "platform/core/component.hpp"

namespace platform {
class Animator;
class Transform;
}  // namespace platform

namespace carpool::look {

class StickFigurePose : public platform::Component {
  public:
    platform::Animator* anim = nullptr;
    platform::Transform* body = nullptr;  // the figure as a whole: bobs while walking
    platform::Transform* leftArm = nullptr;
    platform::Transform* rightArm = nullptr;
    platform::Transform* leftLeg = nullptr;
    platform::Transform* rightLeg = nullptr;

    // Strides per second for each unit of "speed", and the most there can be.
    static constexpr float kStridesPerSpeed = 0.8f;
    static constexpr float kMaxStrides = 4.0f;
    // How far limbs swing at full stride, in degrees.
    static constexpr float kLegSwing = 35.0f;
    static constexpr float kArmSwing = 30.0f;
    static constexpr float kJumpTime = 0.25f;

    void onUpdate() override;

    // How much of a full stride the limbs swing now (0 at rest, 1 walking) and where in
    // its stride the figure is (radians); whether it is in a jump.
    float stride() const { return stride_; }
    float stridePhase() const { return phase_; }
    bool jumping() const { return jumpLeft_ > 0.0f; }

  private:
    void pose();

    float phase_ = 0.0f;
    float stride_ = 0.0f;
    float jumpLeft_ = 0.0f;
    // What pose() last set, so a figure standing still is not posed again every frame.
    bool posed_ = false;
    bool posedJumping_ = false;
    float posedSwing_ = 0.0f;
    float posedBob_ = 0.0f;
    // The animation parameters as last read, and the animator's count of changes then:
    // while the count stays, they are what they were and no trigger was set.
    const platform::Animator* seenAnim_ = nullptr;
    unsigned long long seenChanges_ = 0;
    bool walking_ = false;
    float strides_ = 0.0f;  // strides per second while walking
};

}  // namespace carpool::look
