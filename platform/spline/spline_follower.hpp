#pragma once
// A follower carries its object along a road at a speed (world units per second, game
// time) while following is on, and fires the triggers of one chosen group as it passes
// them. It moves in onUpdate, so its triggers fire in step 3 of the frame.

#include "platform/core/component.hpp"
#include "platform/core/lifetime.hpp"
#include "platform/spline/spline_road.hpp"

namespace platform {

class SplineFollower : public Component {
  public:
    // Units per second along the road; negative moves backwards (which fires nothing).
    float followSpeed = 1.0f;
    // Turns the object to face the road's direction while it moves.
    bool applyRotation = true;

    void setRoad(SplineRoad* road);
    // nullptr when unset or when the road was destroyed.
    SplineRoad* road() const;

    // Switching following on takes up the road at the point nearest to where the object
    // stands now. A closed road loops; on an open road the follower stops at the end
    // (following stays on).
    void setFollow(bool follow);
    bool follow() const { return follow_; }

    // The group whose triggers this follower reports (-1: none).
    void setTriggerGroup(int group) { triggerGroup_ = group; }
    int triggerGroup() const { return triggerGroup_; }

    // Where the follower is, as a fraction of the road's length.
    double percent() const { return percent_; }
    // Puts the follower (and its object) at a fraction; fires nothing.
    void setPercent(double percent);
    // Moves along the road by a distance in world units, firing crossed triggers. This is
    // what onUpdate does with followSpeed × deltaTime.
    void move(double distance);

  protected:
    void onUpdate() override;

  private:
    void place();

    SplineRoad* road_ = nullptr;
    Lifetime roadLifetime_;
    bool follow_ = false;
    int triggerGroup_ = 0;
    double percent_ = 0.0;
};

}  // namespace platform
