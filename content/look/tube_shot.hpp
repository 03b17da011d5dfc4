#pragma once
// A tube's shot as the player sees it: each time its animation plays "Shoot" (a car
// released at the mouth) the barrel kicks, in game time: it squashes back from the mouth
// and bulges sideways, then springs out past its length and settles, over kShotTime. The
// burst of the tube's particles leaves the opening at the same moment.

#include "platform/core/component.hpp"

namespace platform {
class Animator;
}  // namespace platform

namespace carpool::look {

class TubeShotPose : public platform::Component {
  public:
    // The tube's animation; the pose kicks the object it is on.
    platform::Animator* anim = nullptr;

    static constexpr float kShotTime = 0.4f;
    // At the height of the kick the barrel is this much shorter towards the mouth, and
    // wider by the other share; never taller, so the label over it stays clear.
    static constexpr float kSquash = 0.3f;
    static constexpr float kSwell = 0.2f;

    void onUpdate() override;

    // Whether a kick is under way.
    bool kicking() const { return left_ > 0.0f; }

  private:
    int seenPlays_ = 0;
    float left_ = 0.0f;
};

}  // namespace carpool::look
