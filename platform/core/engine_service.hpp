#pragma once
// A service plugged into the frame loop (tweens, input routing, the renderer). Services
// are created on first use through Engine::service<T>() and live as long as the engine.

namespace platform {

enum class FramePhase {
    Input,   // step 1: after pointer state is updated
    Tweens,  // step 4: after the per-frame hooks
    Render,  // step 7: after destruction and scene loads
};

class EngineService {
  public:
    virtual ~EngineService() = default;
    virtual void onFramePhase(FramePhase) {}
    // True while the service has work that will change the scene later (running tweens).
    virtual bool hasPendingWork() const { return false; }
};

}  // namespace platform
