/*
 * Each tween is a TweenState that goes from waiting out its delay, through begin(), which captures
 * start values or builds the path, to repeated apply() calls until it is done. The scheduler
 * drives this through advance(), while complete() jumps to the end over the same begin() and
 * apply(). User callbacks can stop, complete or destroy things at each step, so both paths check
 * the done flag and the owners' lifetimes around them. TweenHandle forwards to the state through a
 * weak pointer, and the functions in the tween namespace fill in a state and hand it to the
 * scheduler of the target's engine.
 */
#include "platform/tween/tween.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/transform.hpp"
#include "platform/tween/tween_scheduler.hpp"
#include "platform/tween/tween_state.hpp"

namespace platform {

// ---------------------------------------------------------------- state

TweenChannel TweenState::channels() const {
    // A path claims Rotation only with look-ahead, so stopping an object's rotation tweens also
    // ends such a path, position included.
    switch (kind) {
        case Kind::Path:
            return lookAhead > 0.0f ? TweenChannel::Position | TweenChannel::Rotation
                                    : TweenChannel::Position;
        case Kind::Scale:
            return TweenChannel::Scale;
        default:
            return TweenChannel::Position;
    }
}

bool TweenState::run(const std::function<void()>& callback, const char* what) {
    // Every caller runs it with the owners alive (seen so, and only callbacks ran since,
    // each followed by a look), so without a callback they still are.
    if (!callback) return true;
    Engine::guarded(&target->gameObject(), what, callback);
    // The callback may have destroyed the target, so on false the caller must return without
    // touching it.
    return alive();
}

// Runs once, when the delay is over, so the start values are those of that moment and the path
// uses the resolution set after creation. The started flag goes up before onStart runs, so a
// complete() from inside onStart does not begin again.
void TweenState::begin() {
    started = true;
    switch (kind) {
        case Kind::Path:
            path.build(points, false, curveType, resolution);
            break;
        case Kind::Move:
            from = target->position();
            break;
        case Kind::MoveLocal:
        case Kind::Punch:
            from = target->localPosition();
            break;
        case Kind::Scale:
            from = target->localScale();
            break;
    }
}

namespace {

// Offset of a punch at eased progress u: swings whose amplitude falls linearly to 0.
glm::vec3 punchOffset(glm::vec3 punch, float u, int vibrato, float elasticity) {
    // Gives an exact zero at both ends, and keeps an easing that leaves [0, 1] from swinging
    // outside the damped range.
    if (u <= 0.0f || u >= 1.0f) return glm::vec3(0.0f);
    const float swings = static_cast<float>(std::max(1, vibrato));
    float s = std::sin(u * swings * std::numbers::pi_v<float>);
    if (s < 0.0f) s *= std::clamp(elasticity, 0.0f, 1.0f);
    return punch * (s * (1.0f - u));
}

// Weighted so that u = 1 gives exactly b: a + (b - a) * u can miss it by a rounding step.
glm::vec3 lerp(glm::vec3 a, glm::vec3 b, float u) {
    return a * (1.0f - u) + b * u;
}

}  // namespace

void TweenState::apply(float t) {
    const float u = easing(t);
    switch (kind) {
        case Kind::Path: {
            if (path.empty()) return;
            const double length = path.length();
            // The eased value is a share of the length, clamped because a curve easing may
            // overshoot and the path has nothing beyond its ends.
            const double at = std::clamp(static_cast<double>(u), 0.0, 1.0) * length;
            const glm::vec3 pos = path.position(at);
            target->setPosition(pos);
            if (lookAhead > 0.0f && length > 0.0) {
                // On a path of length 20 with look-ahead 0.05, an object at 5 faces the point at
                // 6.
                const double ahead = std::min(length, at + lookAhead * length);
                glm::vec3 dir = path.position(ahead) - pos;
                if (glm::length(dir) < 1e-6f) {
                    // At the end: keep looking the way the path arrives.
                    const double back = std::max(0.0, length * (1.0 - lookAhead));
                    dir = path.position(length) - path.position(back);
                }
                // If even the closing stretch gives no direction, the rotation stays as it was.
                if (glm::length(dir) >= 1e-6f) {
                    // Undoing the look rotation of forwardAxis first makes that axis, rather than
                    // the default facing, end up along dir.
                    const glm::quat toAxis = glm::inverse(Transform::lookRotation(forwardAxis));
                    target->setRotation(Transform::lookRotation(dir) * toAxis);
                }
            }
            break;
        }
        case Kind::Move:
            target->setPosition(lerp(from, to, u));
            break;
        case Kind::MoveLocal:
            target->setLocalPosition(lerp(from, to, u));
            break;
        case Kind::Scale:
            target->setLocalScale(lerp(from, to, u));
            break;
        case Kind::Punch:
            // The last step forces u to 1, so the object returns to its start even if the easing
            // curve ends on another value.
            target->setLocalPosition(from +
                                     punchOffset(to, t >= 1.0f ? 1.0f : u, vibrato, elasticity));
            break;
    }
}

void TweenState::advance(float frameTime) {
    if (done || paused) return;
    if (!alive()) {
        done = true;
        return;
    }
    // A fresh step counts no time, because the frame's delta covers time before the clock started.
    double dt = fresh ? 0.0 : frameTime;
    fresh = false;
    if (!started) {
        delayElapsed += dt;
        if (delayElapsed < delay) return;
        // Time beyond the delay goes into the tween: with a delay of 0.5 and 0.52 elapsed, the
        // first step is already 0.02 in.
        dt = delayElapsed - delay;
        begin();
        if (!run(onStart, "tween start") || done) return;
    }
    elapsed += dt;
    // Zero duration goes straight to the end, avoiding a division by zero.
    const float t = duration <= 0.0f ? 1.0f : static_cast<float>(std::min(1.0, elapsed / duration));
    apply(t);
    // Its own onUpdate may stop or complete it; either way this step runs no more.
    if (!run(onUpdate, "tween update") || done) return;
    if (t >= 1.0f) {
        // Set before onComplete, so the callback sees the tween as inactive and a complete() from
        // it does nothing.
        done = true;
        run(onComplete, "tween completion");
    }
}

void TweenState::complete(bool withCallbacks) {
    if (done) return;
    if (!alive()) {
        done = true;
        return;
    }
    if (!started) {
        // Needed even without callbacks, since apply() relies on the start values or the built
        // path.
        begin();
        if (withCallbacks && (!run(onStart, "tween start") || done)) return;
    }
    elapsed = std::max(elapsed, static_cast<double>(duration));
    apply(1.0f);
    // Set before the callbacks, so a nested complete() returns at once and an advance() that is
    // under way stops after its callback.
    done = true;
    if (!withCallbacks) return;
    // Only the owners' death prevents onComplete here; a stop() from onUpdate changes nothing, as
    // the tween is already done.
    if (!run(onUpdate, "tween update")) return;
    run(onComplete, "tween completion");
}

// ---------------------------------------------------------------- handle

bool TweenHandle::isActive() const {
    auto s = lock();
    return s && !s->done && s->alive();
}

bool TweenHandle::isPlaying() const {
    auto s = lock();
    // isActive() comes first because it is false for an expired handle, which keeps the null state
    // from being read.
    return isActive() && !s->paused;
}

bool TweenHandle::hasStarted() const {
    auto s = lock();
    return s && s->started;
}

float TweenHandle::duration() const {
    auto s = lock();
    return s ? s->duration : 0.0f;
}

float TweenHandle::elapsed() const {
    auto s = lock();
    return s ? static_cast<float>(s->elapsed) : 0.0f;
}

TweenChannel TweenHandle::channels() const {
    auto s = lock();
    return s ? s->channels() : TweenChannel{};
}

TweenHandle& TweenHandle::setEase(Easing easing) {
    if (auto s = lock()) s->easing = std::move(easing);
    return *this;
}

TweenHandle& TweenHandle::setDelay(float seconds) {
    if (auto s = lock()) s->delay = std::max(0.0f, seconds);
    return *this;
}

TweenHandle& TweenHandle::setRealTime(bool realTime) {
    if (auto s = lock()) s->realTime = realTime;
    return *this;
}

TweenHandle& TweenHandle::setResolution(int samplesPerSegment) {
    if (auto s = lock()) s->resolution = std::max(1, samplesPerSegment);
    return *this;
}

TweenHandle& TweenHandle::setLookAhead(float fraction, glm::vec3 forwardAxis) {
    if (auto s = lock()) {
        s->lookAhead = std::clamp(fraction, 0.0f, 1.0f);
        // An axis too short to normalize is ignored and the previous one stays.
        if (glm::length(forwardAxis) > 1e-6f) s->forwardAxis = glm::normalize(forwardAxis);
    }
    return *this;
}

TweenHandle& TweenHandle::linkTo(Lifetime other) {
    // Links add up, and the expiry of any one of them ends the tween.
    if (auto s = lock()) s->links.push_back(std::move(other));
    return *this;
}

TweenHandle& TweenHandle::onStart(std::function<void()> callback) {
    if (auto s = lock()) s->onStart = std::move(callback);
    return *this;
}

TweenHandle& TweenHandle::onUpdate(std::function<void()> callback) {
    if (auto s = lock()) s->onUpdate = std::move(callback);
    return *this;
}

TweenHandle& TweenHandle::onComplete(std::function<void()> callback) {
    if (auto s = lock()) s->onComplete = std::move(callback);
    return *this;
}

TweenHandle& TweenHandle::pause() {
    if (auto s = lock()) s->paused = true;
    return *this;
}

TweenHandle& TweenHandle::play() {
    // Only a paused tween restarts its clock; doing so for a playing one would mark it fresh and
    // lose a step's time.
    if (auto s = lock(); s && s->paused) {
        s->paused = false;
        // The target pointer may be used only while its lifetime holds, and the scheduler is
        // reached through it.
        if (s->alive()) {
            s->target->gameObject().engine().service<TweenScheduler>().startClock(*s);
        }
    }
    return *this;
}

void TweenHandle::stop() {
    // Only marks the state; the scheduler drops it from its list at the end of a tick.
    if (auto s = lock()) s->stop();
}

void TweenHandle::complete(bool withCallbacks) {
    // Held strongly: a callback may stop the tween and the scheduler drop it meanwhile.
    if (auto s = lock()) s->complete(withCallbacks);
}

// ---------------------------------------------------------------- creation

namespace tween {

namespace {

TweenScheduler& schedulerOf(const Transform& target) {
    return target.gameObject().engine().service<TweenScheduler>();
}

std::shared_ptr<TweenState> make(Transform& target, TweenState::Kind kind, float duration,
                                 glm::vec3 to = glm::vec3(0.0f)) {
    auto s = std::make_shared<TweenState>();
    s->kind = kind;
    s->target = &target;
    s->targetLifetime = target.gameObject().lifetime();
    // A negative, infinite or NaN duration, such as a distance divided by zero speed, becomes 0,
    // so the tween ends on its first step after the delay.
    s->duration = std::isfinite(duration) ? std::max(0.0f, duration) : 0.0f;
    s->to = to;
    return s;
}

}  // namespace

TweenHandle movePath(Transform& target, std::vector<glm::vec3> worldPoints, float duration,
                     CurveType type) {
    auto s = make(target, TweenState::Kind::Path, duration);
    s->points = std::move(worldPoints);
    s->curveType = type;
    // Adding starts the clock but takes no step, so settings chained onto the returned handle are
    // in place before the first one.
    return schedulerOf(target).add(std::move(s));
}

TweenHandle moveTo(Transform& target, glm::vec3 worldPosition, float duration) {
    return schedulerOf(target).add(make(target, TweenState::Kind::Move, duration, worldPosition));
}

TweenHandle moveLocalTo(Transform& target, glm::vec3 localPosition, float duration) {
    return schedulerOf(target).add(
        make(target, TweenState::Kind::MoveLocal, duration, localPosition));
}

TweenHandle scaleTo(Transform& target, glm::vec3 localScale, float duration) {
    return schedulerOf(target).add(make(target, TweenState::Kind::Scale, duration, localScale));
}

TweenHandle punchPosition(Transform& target, glm::vec3 punch, float duration, int vibrato,
                          float elasticity) {
    // For a punch, the end value slot holds the offset of the swing, not a destination.
    auto s = make(target, TweenState::Kind::Punch, duration, punch);
    s->vibrato = vibrato;
    s->elasticity = elasticity;
    return schedulerOf(target).add(std::move(s));
}

int stopAll(Transform& target, TweenChannel channels) {
    return schedulerOf(target).stopAll(target, channels);
}

int completeAll(Transform& target, bool withCallbacks, TweenChannel channels) {
    return schedulerOf(target).completeAll(target, withCallbacks, channels);
}

bool isTweening(const Transform& target, TweenChannel channels) {
    auto* scheduler = target.gameObject().engine().findService<TweenScheduler>();
    // Without a scheduler there can be no tweens, so the answer is false.
    return scheduler && scheduler->isTweening(target, channels);
}

}  // namespace tween
}  // namespace platform
