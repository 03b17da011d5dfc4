#pragma once
// Bursts of particles (smoke as a car drives off, a puff from a tube). A burst starts
// where the effect's object is when play() is called and then belongs to the world: the
// particles fly out in a cone, fall with gravity, shrink and fade over their lifetime.
// Where each particle is follows from the game time since play() alone (its randomness
// is a hash of the play count and its index), so a frame stepped twice looks the same.

#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/component.hpp"

namespace platform {

class ParticleEffect : public Component {
  public:
    // Starts a new burst now; a burst still in the air is replaced.
    void play();
    // Ends the burst at once.
    void stop() { playing = false; }

    int burstCount = 12;    // particles per burst, at most kMaxBurst
    float lifetime = 0.6f;  // seconds of game time, each particle up to 25 % less
    float speed = 2.0f;     // world units per second, each particle 70 % to 130 % of it
    glm::vec3 direction{0.0f, 1.0f, 0.0f};     // in the object's axes
    float spreadAngle = 35.0f;                 // degrees between `direction` and the cone's rim
    glm::vec3 gravity{0.0f, -4.0f, 0.0f};      // world units per second squared
    float startSize = 0.18f, endSize = 0.04f;  // world units
    glm::vec4 color{1.0f};                     // at the start; alpha fades to 0

    bool playing = false;
    int playCount = 0;
    // Where and when the current burst began.
    double startTime = 0.0;
    glm::vec3 origin{0.0f};
    glm::quat orientation{1.0f, 0.0f, 0.0f, 0.0f};

    static constexpr int kMaxBurst = 256;
};

struct Particle {
    glm::vec3 position{0.0f};
    float size = 0.0f;
    glm::vec4 color{1.0f};
};

// The effect's particles in the air at game time `now`.
void appendParticles(const ParticleEffect& effect, double now, std::vector<Particle>& out);

}  // namespace platform
