#pragma once
// The engine service that owns every tween and advances them in the Tweens phase of the
// frame (see tween.hpp for the rules). Reached through engine.service<TweenScheduler>();
// the functions of platform::tween use it for the target's engine.

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/core/engine_service.hpp"
#include "platform/tween/tween.hpp"

namespace platform {

class Engine;

class TweenScheduler : public EngineService {
  public:
    explicit TweenScheduler(Engine& engine);
    ~TweenScheduler() override;

    void onFramePhase(FramePhase phase) override;
    // True while a tween is playing (paused ones wait for a play that may never come).
    bool hasPendingWork() const override;

    // Advances every tween by the given game and real time.
    void tick(float gameDelta, float realDelta);

    TweenHandle add(std::shared_ptr<TweenState> state);
    // Starts a tween's clock now (made, or played after a pause): its first step is by 0
    // in this frame's Tweens phase when that phase is still to come or running, else a
    // full step in the next frame's.
    void startClock(TweenState& state);
    int stopAll(const Transform& target, TweenChannel channels);
    int completeAll(const Transform& target, bool withCallbacks, TweenChannel channels);
    bool isTweening(const Transform& target, TweenChannel channels) const;
    // Scheduled tweens, for tests and figures.
    std::size_t count() const;

  private:
    Engine& engine_;
    std::vector<std::shared_ptr<TweenState>> tweens_;
    bool stepsThisFrame() const;

    bool ticking_ = false;
    bool startedInTick_ = false;   // a clock started by a callback of the running tick
    long long lastTickFrame_ = 0;  // frame whose Tweens phase ran last
};

}  // namespace platform
