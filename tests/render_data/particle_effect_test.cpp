// Particle bursts: where each particle is follows from the game time since play() alone,
// within the cone, speed and lifetime the effect gives, starting where the effect was.

#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>

#include "platform/core/engine.hpp"
#include "platform/render/data/particle_effect.hpp"

using namespace platform;

namespace {

std::vector<Particle> at(const ParticleEffect& effect, double time) {
    std::vector<Particle> out;
    appendParticles(effect, time, out);
    return out;
}

TEST(ParticleEffect, ABurstIsAFunctionOfTheTimeSincePlay) {
    Engine engine;
    auto& emitter = engine.createObject("Smoke");
    emitter.transform.setPosition({3, 1, -2});
    auto& effect = emitter.addComponent<ParticleEffect>();
    effect.gravity = glm::vec3(0.0f);
    effect.spreadAngle = 30.0f;
    for (int i = 0; i < 5; ++i) engine.step(0.1f);
    EXPECT_TRUE(at(effect, engine.time().time).empty());  // not played yet

    effect.play();
    const double start = engine.time().time;
    emitter.transform.setPosition({0, 0, 0});  // the burst stays where it began
    const std::vector<Particle> early = at(effect, start + 0.2);
    ASSERT_EQ(early.size(), 12u);
    EXPECT_EQ(at(effect, start + 0.2).size(), early.size());
    for (std::size_t i = 0; i < early.size(); ++i) {
        const glm::vec3 moved = early[i].position - glm::vec3(3, 1, -2);
        const float distance = glm::length(moved);
        // 70 % to 130 % of the speed, for 0.2 s, within 30 degrees of straight up.
        EXPECT_GE(distance, 0.7f * effect.speed * 0.2f - 1e-4f);
        EXPECT_LE(distance, 1.3f * effect.speed * 0.2f + 1e-4f);
        EXPECT_GE(moved.y / distance, std::cos(glm::radians(30.0f)) - 1e-4f);
        EXPECT_EQ(at(effect, start + 0.2)[i].position, early[i].position);
        EXPECT_LT(early[i].color.a, 1.0f);
        EXPECT_LT(early[i].size, effect.startSize);
    }
    // Each particle lives 75 % to 100 % of the lifetime.
    EXPECT_EQ(at(effect, start + 0.74 * effect.lifetime).size(), 12u);
    EXPECT_LT(at(effect, start + 0.95 * effect.lifetime).size(), 12u);
    EXPECT_TRUE(at(effect, start + effect.lifetime + 0.01).empty());

    // A new play is a new burst, from where the effect is now.
    effect.play();
    const std::vector<Particle> second = at(effect, start + 0.2);
    ASSERT_EQ(second.size(), 12u);
    EXPECT_LT(glm::length(second[0].position), 1.0f);
    EXPECT_NE(second[0].position - glm::vec3(0.0f), early[0].position - glm::vec3(3, 1, -2));
    effect.stop();
    EXPECT_TRUE(at(effect, start + 0.2).empty());
}

TEST(ParticleEffect, TheBurstFollowsTheEffectsTurnAndStaysWithinItsBounds) {
    Engine engine;
    auto& emitter = engine.createObject("Shot");
    emitter.transform.setLocalEulerAngles({90, 0, 0});  // its up axis turned to +z
    auto& effect = emitter.addComponent<ParticleEffect>();
    effect.gravity = glm::vec3(0.0f);
    effect.spreadAngle = 0.0f;
    effect.burstCount = 100000;
    effect.play();
    const std::vector<Particle> burst = at(effect, effect.startTime + 0.1);
    EXPECT_EQ(burst.size(), static_cast<std::size_t>(ParticleEffect::kMaxBurst));
    const glm::vec3 up = emitter.transform.up();
    for (const Particle& p : burst) {
        EXPECT_NEAR(glm::dot(glm::normalize(p.position), up), 1.0f, 1e-4f);
    }
    effect.lifetime = 0.0f;
    EXPECT_TRUE(at(effect, effect.startTime).empty());
}

}  // namespace
