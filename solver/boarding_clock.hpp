#pragma once
// When the steps of boarding happen, in frames of the game's fixed step: a passenger's
// walk to a slot (its start after its delay, its arrival), the jump into the car and a
// column moving up. The frames follow the engine's tween clock, so that two steps that
// fall in one frame are ordered as the game orders them (see boarding_cascade.hpp).

#include <vector>

#include <glm/glm.hpp>

#include "board/scene_data.hpp"

namespace carpool::solver {

// Frames from the one a tween is created in (during the frame's tween step) to its start
// and to its end. 0 is the creation frame itself: a tween created there takes a first step
// of no length in a later pass of that frame.
struct TweenFrames {
    int start = 0;
    int end = 0;
};

// The engine's rule (platform/tween): frame times summed in double, a start once the sum
// reaches the delay, the end once the time since the start reaches the duration.
TweenFrames tweenFrames(float delay, float duration, float frameStep);

class BoardingClock {
  public:
    // The step the game is played at headless (platform's HeadlessDriver::kDefaultStep).
    static constexpr float kFrameStep = 1.0f / 60.0f;

    BoardingClock() = default;
    // The walks from each column's front to each slot, laid out as the scene places them.
    BoardingClock(const SceneData::Settings& scene, int columns, int slots);

    // The walk of the front of `column` to `slot` as the k-th passenger a boarding check
    // looked at (k from 0: its delay and its target grow with k).
    TweenFrames walk(int column, int slot, int k) const {
        return walks_[(static_cast<std::size_t>(column) * static_cast<std::size_t>(slots_) +
                       static_cast<std::size_t>(slot)) *
                          static_cast<std::size_t>(columns_) +
                      static_cast<std::size_t>(k)];
    }
    const TweenFrames& jump() const { return jump_; }
    const TweenFrames& moveUp() const { return moveUp_; }

    // Where the scene puts the front of a column and a slot, in the world: the top field's
    // and the slot row's places plus their zone's position (the zones are not turned or
    // scaled).
    static glm::vec3 frontPlace(const SceneData::Settings& scene, int columns, int column);
    static glm::vec3 slotPlace(const SceneData::Settings& scene, int slots, int slot);

  private:
    int columns_ = 0;
    int slots_ = 0;
    std::vector<TweenFrames> walks_;  // [(column * slots + slot) * columns + k]
    TweenFrames jump_;
    TweenFrames moveUp_;
};

}  // namespace carpool::solver
