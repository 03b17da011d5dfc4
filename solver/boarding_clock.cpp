/*
 * Turns boarding delays, distances and speeds into frame numbers. The constructor measures the way
 * from each column's front to each slot, once per place k in a boarding check, and has tweenFrames
 * step through the resulting time frame by frame. The results are stored, so later lookups cost no
 * simulation, and a change of the collect speed after construction does not reach them.
 */
#include "solver/boarding_clock.hpp"

#include <algorithm>

#include <glm/glm.hpp>

#include "board/settings_script.hpp"

namespace carpool::solver {

namespace {

// The game's boarding times (boarding/slot_boarding.cpp, boarding/game_manager_columns.cpp).
constexpr float kWalkDelayStep = 0.25f;
constexpr float kJumpTime = 0.25f;
constexpr float kMoveUpTime = 0.5f;
// No boarding step lasts this long; the bound keeps a bad value from looping for ever.
constexpr int kMaxFrames = 60 * 60 * 60;

}  // namespace

TweenFrames tweenFrames(float delay, float duration, float frameStep) {
    TweenFrames frames;
    double delayElapsed = 0.0;
    double elapsed = 0.0;
    bool started = false;
    for (int j = 0; j < kMaxFrames; ++j) {
        // The creation frame adds no time, so with no delay the start is frame 0, and with no
        // duration either the end is too.
        double dt = j == 0 ? 0.0 : static_cast<double>(frameStep);
        if (!started) {
            delayElapsed += dt;
            if (delayElapsed < delay) continue;
            // Only the time past the delay counts towards the duration. With 1/60 s frames a 0.25
            // s delay is reached at frame 15, and the tiny excess carries over.
            dt = delayElapsed - delay;
            started = true;
            frames.start = j;
        }
        elapsed += dt;
        // The ratio is narrowed to float before the test, so rounding can decide the end frame.
        const float t =
            duration <= 0.0f ? 1.0f : static_cast<float>(std::min(1.0, elapsed / duration));
        if (t >= 1.0f) {
            frames.end = j;
            return frames;
        }
    }
    frames.end = kMaxFrames;
    return frames;
}

glm::vec3 BoardingClock::frontPlace(const SceneData::Settings& scene, int columns, int column) {
    const float dTx = scene.fieldTopXDistance;
    // Centres the row on the zone: 3 columns spaced 2 apart start at 2 * (1 - 3) * 0.5 = -2 and
    // stand at -2, 0 and 2.
    const float t = dTx * static_cast<float>(1 - columns) * 0.5f;
    return glm::vec3(t + dTx * static_cast<float>(column), 0.0f, scene.fieldTopYDistance * 0.0f) +
           scene.topFieldPosition;
}

glm::vec3 BoardingClock::slotPlace(const SceneData::Settings& scene, int slots, int slot) {
    const float dM = scene.fieldMiddleXDistance;
    const float s = dM * static_cast<float>(1 - slots) * 0.5f;
    return glm::vec3(s + dM * static_cast<float>(slot), 0.0f, 0.0f) + scene.middleFieldPosition;
}

BoardingClock::BoardingClock(const SceneData::Settings& scene, int columns, int slots)
    : columns_(columns), slots_(slots) {
    // A check takes at most one front from each column, so k stays below the column count.
    walks_.resize(static_cast<std::size_t>(columns) * static_cast<std::size_t>(slots) *
                  static_cast<std::size_t>(columns));
    for (int c = 0; c < columns; ++c) {
        const glm::vec3 from = frontPlace(scene, columns, c);
        for (int i = 0; i < slots; ++i) {
            const glm::vec3 slot = slotPlace(scene, slots, i);
            for (int k = 0; k < columns; ++k) {
                // As a slot sets up the walk of the k-th passenger it looked at.
                const float index = static_cast<float>(k);
                const glm::vec3 target = slot + glm::vec3(0.0f, 0.0f, 1.0f + 0.5f * index);
                // For k = 2 the target lies 2 units along z from the slot, the distance is divided
                // by 2.2 and the delay is 0.5 s.
                const float dist = glm::distance(from, target) / (2.0f + 0.1f * index);
                const float duration = SettingsScript::collectMoveSpeed > 0.0f
                                           ? dist / SettingsScript::collectMoveSpeed
                                           : 0.0f;
                // This nesting must match the index computed in walk().
                walks_[(static_cast<std::size_t>(c) * static_cast<std::size_t>(slots) +
                        static_cast<std::size_t>(i)) *
                           static_cast<std::size_t>(columns) +
                       static_cast<std::size_t>(k)] =
                    tweenFrames(kWalkDelayStep * index, duration, kFrameStep);
            }
        }
    }
    jump_ = tweenFrames(0.0f, kJumpTime, kFrameStep);
    moveUp_ = tweenFrames(0.0f, kMoveUpTime, kFrameStep);
}

}  // namespace carpool::solver
