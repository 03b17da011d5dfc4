#include "platform/tween/tween_scheduler.hpp"

#include <algorithm>

#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/tween/tween_state.hpp"

namespace platform {

namespace {

// Tweens that start tweens of no length from their callbacks could chain forever within
// one phase; past this many extra passes the rest waits for the next frame.
constexpr int kMaxFreshPasses = 1000;

bool matches(const TweenState& s, const Transform& target, TweenChannel channels) {
    return !s.done && s.target == &target && s.alive() && overlaps(s.channels(), channels);
}

bool finished(const std::shared_ptr<TweenState>& s) {
    return s->done || !s->alive();
}

}  // namespace

TweenScheduler::TweenScheduler(Engine& engine) : engine_(engine) {}
TweenScheduler::~TweenScheduler() = default;

void TweenScheduler::onFramePhase(FramePhase phase) {
    if (phase != FramePhase::Tweens) return;
    tick(engine_.time().deltaTime, engine_.time().unscaledDeltaTime);
    lastTickFrame_ = engine_.time().frameCount;
}

bool TweenScheduler::stepsThisFrame() const {
    return ticking_ || lastTickFrame_ != engine_.time().frameCount;
}

void TweenScheduler::startClock(TweenState& state) {
    state.fresh = stepsThisFrame();
    if (ticking_) startedInTick_ = true;
}

void TweenScheduler::tick(float gameDelta, float realDelta) {
    // A tick from a callback of this one (no use of the game's, but a caller's own) steps
    // the tweens and leaves their removal to the outer tick.
    const bool outer = !ticking_;
    ticking_ = true;
    // Tweens leave the list only at the end of the outer tick, so each state outlives its
    // step; callbacks add tweens, which moves the pointers, so the list is indexed afresh.
    const std::size_t existing = tweens_.size();
    for (std::size_t i = 0; i < existing; ++i) {
        TweenState& s = *tweens_[i];
        s.advance(s.realTime ? realDelta : gameDelta);
    }
    // Tweens started or played by callbacks get their first step in this phase too, so
    // that starting one from a callback never costs a frame. Each pass takes those that
    // the previous one started.
    for (int pass = 0; startedInTick_; ++pass) {
        startedInTick_ = false;
        bool any = false;
        const std::size_t size = tweens_.size();
        for (std::size_t i = 0; i < size; ++i) {
            TweenState& s = *tweens_[i];
            if (!s.fresh || s.paused || s.done) continue;
            any = true;
            s.advance(0.0f);
        }
        if (!any) break;
        if (pass == kMaxFreshPasses) {
            log::warning("tweens: too many tweens started within one frame; the rest waits");
            break;
        }
    }
    if (!outer) return;
    ticking_ = false;
    startedInTick_ = false;
    // Through a lambda, so that the test is inlined rather than called by pointer.
    std::erase_if(tweens_, [](const std::shared_ptr<TweenState>& s) { return finished(s); });
}

TweenHandle TweenScheduler::add(std::shared_ptr<TweenState> state) {
    startClock(*state);
    TweenHandle handle{state};
    tweens_.push_back(std::move(state));
    return handle;
}

int TweenScheduler::stopAll(const Transform& target, TweenChannel channels) {
    int count = 0;
    for (auto& s : tweens_) {
        if (!matches(*s, target, channels)) continue;
        s->stop();
        ++count;
    }
    return count;
}

int TweenScheduler::completeAll(const Transform& target, bool withCallbacks,
                                TweenChannel channels) {
    // Tweens that the callbacks start are not part of this call.
    std::vector<std::shared_ptr<TweenState>> chosen;
    for (auto& s : tweens_) {
        if (matches(*s, target, channels)) chosen.push_back(s);
    }
    int count = 0;
    for (auto& s : chosen) {
        if (s->done) continue;
        s->complete(withCallbacks);
        ++count;
    }
    return count;
}

bool TweenScheduler::isTweening(const Transform& target, TweenChannel channels) const {
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [&](const auto& s) { return matches(*s, target, channels); });
}

bool TweenScheduler::hasPendingWork() const {
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [](const auto& s) { return !finished(s) && !s->paused; });
}

std::size_t TweenScheduler::count() const {
    return static_cast<std::size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const auto& s) { return !finished(s); }));
}

}  // namespace platform
