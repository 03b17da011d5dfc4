#pragma once
// One look of a car (car body or stick figures): its passenger count label, its animation
// parameters and the particle effect played when it starts driving.

#include <string>

#include "platform/core/component.hpp"

namespace platform {
class Animator;
class ParticleEffect;
class TextLabel;
}  // namespace platform

namespace carpool {

class DesignHandler : public platform::Component {
  public:
    platform::TextLabel* txtCount = nullptr;
    platform::Animator* anim = nullptr;
    platform::ParticleEffect* psActive = nullptr;

    // Shows the count label with `c` passengers.
    void SetCount(int c);
    // Flag "active" on (at the tap; nothing clears it).
    void Activate();
    // Trigger "start" or "stop", then flag "move" = m.
    void Move(bool m);
    void SetAnimation(const std::string& boolName, bool b);
    void SetAnimation(const std::string& triggerName);
};

}  // namespace carpool
