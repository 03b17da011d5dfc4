#pragma once
// The visuals of a tube: the label with the number of cars left (shown from the start, not
// only from the first release), the shooting animation and particles played at each
// release, and the part that can be turned.

#include <glm/glm.hpp>

#include "platform/core/component.hpp"

namespace platform {
class Animator;
class GameObject;
class ParticleEffect;
class TextLabel;
}  // namespace platform

namespace carpool {

class TubeScript : public platform::Component {
  public:
    platform::TextLabel* txt = nullptr;
    platform::GameObject* rotate = nullptr;
    platform::Animator* anim = nullptr;
    platform::ParticleEffect* psShoot = nullptr;

    // The label shows the cars the tube holds before its first release.
    void onStart() override;
    // Plays the state "Shoot", then the particles.
    void Shoot();
    // The label shows `c` in decimal.
    void SetText(int c);
    // World rotation of `rotate` from Euler angles in degrees.
    void Rotate(glm::vec3 rot);
};

}  // namespace carpool
