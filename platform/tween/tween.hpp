#pragma once
// Tweens of an object's transform and the handle the game holds them by.
//
//   platform::tween::movePath(car.transform, points, d / speed, CurveType::CatmullRom)
//       .setEase(Ease::Linear).setResolution(10).setLookAhead(0.05f)
//       .onComplete([this] { goToRoad(); });
//
// Semantics, in the scheduler's frame phase (step 4 of the frame):
//  - A tween belongs to its target object: it and its callbacks die with that object
//    (and with any lifetime added through linkTo). Tweens run on hidden objects too.
//  - Its clock starts when it is created (or played, when created paused), as delayed
//    calls do: one created before the Tweens phase of a frame (in a tap, onStart, onUpdate,
//    or a tween callback) first steps by 0 in that same phase; one created after it (in a
//    delayed call, onLateUpdate, or between frames) first steps by the next frame's time.
//    Steps use game time, or real time with setRealTime. So a zero-length tween started
//    from a tap, an update or another tween's callback completes within that frame.
//  - The delay runs first; then the start values of moveTo, moveLocalTo, scaleTo and punch
//    are read from the object and onStart runs. Every step then applies the value and runs
//    onUpdate; the last step lands exactly on the end and runs onComplete.
//  - Settings (ease, delay, resolution, look-ahead, real time) are meant for the expression
//    that creates the tween; changing them once it has started has no defined effect.

#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/lifetime.hpp"
#include "platform/spline/sampled_path.hpp"
#include "platform/tween/easing.hpp"

namespace platform {

class Transform;
struct TweenState;

// What a tween changes, for stopping or completing only some of an object's tweens.
enum class TweenChannel : unsigned {
    Position = 1,
    Rotation = 2,
    Scale = 4,
    All = 7,
};
constexpr TweenChannel operator|(TweenChannel a, TweenChannel b) {
    return static_cast<TweenChannel>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool overlaps(TweenChannel a, TweenChannel b) {
    return (static_cast<unsigned>(a) & static_cast<unsigned>(b)) != 0;
}

// A weak handle: once the tween completed, was stopped or its object died, every call is
// a harmless no-op and the queries report it gone.
class TweenHandle {
  public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<TweenState> state) : state_(std::move(state)) {}

    // The tween is still scheduled (running, waiting out its delay, or paused).
    bool isActive() const;
    bool isPlaying() const;   // active and not paused
    bool hasStarted() const;  // its delay has passed and onStart has run
    float duration() const;
    float elapsed() const;  // time since the delay ended
    TweenChannel channels() const;

    TweenHandle& setEase(Easing easing);
    TweenHandle& setDelay(float seconds);
    TweenHandle& setRealTime(bool realTime = true);
    // Path tweens only (ignored elsewhere): samples per segment of the curve.
    TweenHandle& setResolution(int samplesPerSegment);
    // Path tweens only: the object turns so that `forwardAxis` (in its own space) points at
    // the path position `fraction` of the path's length ahead of it, upright (+y up) but
    // free to pitch. Without look-ahead a path tween leaves the rotation alone.
    TweenHandle& setLookAhead(float fraction, glm::vec3 forwardAxis = {0.0f, 0.0f, 1.0f});
    // The tween also dies when this lifetime expires (an object its callbacks use).
    TweenHandle& linkTo(Lifetime other);

    TweenHandle& onStart(std::function<void()> callback);
    TweenHandle& onUpdate(std::function<void()> callback);
    TweenHandle& onComplete(std::function<void()> callback);

    // A paused tween does not advance; playing it again resumes it (or, when it was
    // created paused, starts its clock and then its delay).
    TweenHandle& pause();
    TweenHandle& play();

    // Removes the tween where it stands; no callback runs.
    void stop();
    // Jumps to the end. With callbacks, runs those a full run would still have run:
    // onStart (if not yet), onUpdate once, onComplete.
    void complete(bool withCallbacks = true);

  private:
    std::shared_ptr<TweenState> lock() const { return state_.lock(); }
    std::weak_ptr<TweenState> state_;
};

namespace tween {

// Moves the object through world points, starting on the first one. Turns it only with
// setLookAhead. A path of one point, or of points that coincide, has no length: it puts
// the object on the point.
TweenHandle movePath(Transform& target, std::vector<glm::vec3> worldPoints, float duration,
                     CurveType type = CurveType::CatmullRom);
// Straight moves from where the object is when the tween starts.
TweenHandle moveTo(Transform& target, glm::vec3 worldPosition, float duration);
TweenHandle moveLocalTo(Transform& target, glm::vec3 localPosition, float duration);
// Local scale from its value at the start; the eased fraction may leave [0, 1] (curves).
TweenHandle scaleTo(Transform& target, glm::vec3 localScale, float duration);
// A damped oscillation of the local position around its start, first towards `punch`,
// which ends back on the start. `vibrato` is the number of swings; `elasticity` (0 to 1)
// scales the swings to the far side of the start (0: it only goes out and back).
TweenHandle punchPosition(Transform& target, glm::vec3 punch, float duration, int vibrato = 10,
                          float elasticity = 1.0f);

// Every scheduled tween of the object (running, delayed or paused) whose channels overlap
// `channels`. They return how many tweens they ended.
int stopAll(Transform& target, TweenChannel channels = TweenChannel::All);
int completeAll(Transform& target, bool withCallbacks = true,
                TweenChannel channels = TweenChannel::All);
bool isTweening(const Transform& target, TweenChannel channels = TweenChannel::All);

}  // namespace tween
}  // namespace platform
