#pragma once
// The null front end: runs the engine without a window or GPU, with a fixed frame step,
// for tests and tools. Pointer presses and releases are injected at screen positions.

#include <functional>

#include <glm/vec2.hpp>

#include "platform/core/engine.hpp"

namespace platform {

class HeadlessDriver {
  public:
    static constexpr float kDefaultStep = 1.0f / 60.0f;

    explicit HeadlessDriver(Engine& engine, float step = kDefaultStep)
        : engine_(engine), step_(step) {}

    Engine& engine() { return engine_; }
    float frameStep() const { return step_; }
    void setFrameStep(float step) { step_ = step; }

    void step() { engine_.step(step_); }
    void runFrames(int frames);
    // Runs frames until the condition holds (checked before each frame); false if it
    // still does not after maxFrames.
    bool runUntil(const std::function<bool()>& condition, int maxFrames);
    // Runs until nothing is pending (Engine::hasPendingWork: queued taps, first frames,
    // queued destruction, delayed calls, routines, tweens, scene loads).
    bool runUntilIdle(int maxFrames);
    // Runs frames covering at least this much real time (none for a step that is not
    // positive).
    void runFor(float seconds);

    void pointerDown(glm::vec2 screen) { engine_.input().pointerDown(screen); }
    void pointerUp(glm::vec2 screen) { engine_.input().pointerUp(screen); }
    // Press in one frame, release in the next.
    void tap(glm::vec2 screen);

  private:
    Engine& engine_;
    float step_;
};

}  // namespace platform
