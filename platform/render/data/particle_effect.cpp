/*
 * Computes a burst of particles directly from its age, with no state kept per particle. play()
 * records the time, place and orientation, and appendParticles derives each particle afresh from
 * those and from hashes of the play count and index.
 */
#include "platform/render/data/particle_effect.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <glm/gtc/constants.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"

namespace platform {
namespace {

// A well-mixed 32-bit hash (the finaliser of MurmurHash3) turned into [0, 1).
float unitHash(std::uint32_t a, std::uint32_t b, std::uint32_t salt) {
    std::uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u ^ salt * 0xC2B2AE3Du;
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    h *= 0xC2B2AE35u;
    h ^= h >> 16;
    // The top 24 bits fit a float exactly, so the result cannot round up to 1.
    return static_cast<float>(h >> 8) / static_cast<float>(1u << 24);
}

// A unit vector within `angle` radians of +z, spread evenly over the cone's cap.
glm::vec3 coneDirection(float u, float v, float angle) {
    // Equal steps in z cover equal areas of a sphere, so u is spread over z rather than over the
    // angle. At 90 degrees cosMax is 0 and z is 1 - u; at 180 degrees the whole sphere is covered.
    const float cosMax = std::cos(angle);
    const float z = 1.0f - u * (1.0f - cosMax);
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    const float phi = v * glm::two_pi<float>();
    return {r * std::cos(phi), r * std::sin(phi), z};
}

}  // namespace

void ParticleEffect::play() {
    playing = true;
    // Feeds the hash, so each burst scatters differently.
    ++playCount;
    startTime = engine().time().time;
    origin = transform().position();
    orientation = transform().rotation();
}

void appendParticles(const ParticleEffect& effect, double now, std::vector<Particle>& out) {
    // Written as a negation so that a NaN lifetime is rejected too.
    if (!effect.playing || !(effect.lifetime > 0.0f)) return;
    const float age = static_cast<float>(now - effect.startTime);
    if (age < 0.0f || age > effect.lifetime) return;
    glm::vec3 axis = effect.direction;
    axis = glm::dot(axis, axis) > 1e-12f ? glm::normalize(axis) : glm::vec3(0, 1, 0);
    // Turns the cone's +z onto the burst's direction in the world.
    const glm::quat aim = effect.orientation * glm::rotation(glm::vec3(0, 0, 1), axis);
    const float spread = glm::radians(std::clamp(effect.spreadAngle, 0.0f, 180.0f));
    const auto play = static_cast<std::uint32_t>(effect.playCount);
    const int count = std::clamp(effect.burstCount, 0, ParticleEffect::kMaxBurst);
    for (int i = 0; i < count; ++i) {
        const auto index = static_cast<std::uint32_t>(i);
        // Each use of the hash has its own salt, which keeps lifetime, direction and speed
        // independent. A lifetime of 0.6 gives particles living from 0.45 to 0.6 seconds.
        const float life = effect.lifetime * (0.75f + 0.25f * unitHash(play, index, 1));
        if (age > life) continue;
        const glm::vec3 dir =
            aim * coneDirection(unitHash(play, index, 2), unitHash(play, index, 3), spread);
        const float speed = effect.speed * (0.7f + 0.6f * unitHash(play, index, 4));
        const float t = age / life;
        Particle p;
        // Motion follows age in seconds, while size and fading follow t, the fraction of this
        // particle's own life.
        p.position = effect.origin + dir * speed * age + 0.5f * effect.gravity * age * age;
        p.size = effect.startSize + (effect.endSize - effect.startSize) * t;
        p.color = effect.color;
        p.color.a *= 1.0f - t;
        out.push_back(p);
    }
}

}  // namespace platform
