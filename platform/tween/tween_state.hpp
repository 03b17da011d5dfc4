#pragma once
// The state of one tween, shared by the handle (weakly) and the scheduler (which owns it).
// Private to platform/tween.

#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/lifetime.hpp"
#include "platform/spline/sampled_path.hpp"
#include "platform/tween/easing.hpp"
#include "platform/tween/tween.hpp"

namespace platform {

class Transform;

struct TweenState {
    enum class Kind { Path, Move, MoveLocal, Scale, Punch };

    Kind kind = Kind::Move;
    Transform* target = nullptr;
    Lifetime targetLifetime;
    std::vector<Lifetime> links;

    float duration = 0.0f;
    float delay = 0.0f;
    // Sums of frame times, in double as the engine's clock is, so that a tween ends on the
    // same frame as a delayed call of the same length.
    double delayElapsed = 0.0;
    double elapsed = 0.0;
    Easing easing;
    bool realTime = false;
    bool paused = false;
    bool fresh = true;  // the next step advances by 0: the clock starts now
    bool started = false;
    bool done = false;  // completed or stopped

    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;

    // Path tweens.
    std::vector<glm::vec3> points;
    CurveType curveType = CurveType::CatmullRom;
    int resolution = SampledPath::kDefaultResolution;
    float lookAhead = 0.0f;
    glm::vec3 forwardAxis{0.0f, 0.0f, 1.0f};
    SampledPath path;

    // Straight moves, scale and punch: start (read when the tween starts) and end or offset.
    glm::vec3 from{0.0f};
    glm::vec3 to{0.0f};
    int vibrato = 10;
    float elasticity = 1.0f;

    bool alive() const {
        if (expired(targetLifetime)) return false;
        for (const Lifetime& link : links) {
            if (expired(link)) return false;
        }
        return true;
    }
    TweenChannel channels() const;

    // Advances by dt seconds (see tween.hpp for the rules).
    void advance(float frameTime);
    void complete(bool withCallbacks);
    void stop() { done = true; }

  private:
    void begin();
    void apply(float t);
    // Runs a callback (the owners being alive); false when they died in it.
    bool run(const std::function<void()>& callback, const char* what);
};

}  // namespace platform
