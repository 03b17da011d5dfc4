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
    return !s.done && s.target == &target && overlaps(s.channels(), channels);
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

void TweenScheduler::tick(float gameDelta, float realDelta) {
    ticking_ = true;
    // Index loops: callbacks add tweens, which are visited in this same pass.
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        std::shared_ptr<TweenState> s = tweens_[i];
        s->advance(s->realTime ? realDelta : gameDelta);
    }
    // Tweens played again by a later callback lie behind it in the list: give them their
    // first step too, so that starting a tween from a callback never costs a frame.
    for (int pass = 0;; ++pass) {
        bool any = false;
        for (std::size_t i = 0; i < tweens_.size(); ++i) {
            std::shared_ptr<TweenState> s = tweens_[i];
            if (s->fresh && !s->paused && !s->done) {
                any = true;
                s->advance(0.0f);
            }
        }
        if (!any) break;
        if (pass == kMaxFreshPasses) {
            log::warning("tweens: too many tweens started within one frame; the rest waits");
            break;
        }
    }
    ticking_ = false;
    std::erase_if(tweens_, [](const auto& s) { return s->done || !s->alive(); });
}

TweenHandle TweenScheduler::add(std::shared_ptr<TweenState> state) {
    if (!ticking_) {
        std::erase_if(tweens_, [](const auto& s) { return s->done || !s->alive(); });
    }
    state->fresh = stepsThisFrame();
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
                       [&](const auto& s) { return matches(*s, target, channels) && s->alive(); });
}

bool TweenScheduler::hasPendingWork() const {
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [](const auto& s) { return !s->done && !s->paused && s->alive(); });
}

std::size_t TweenScheduler::count() const {
    return static_cast<std::size_t>(std::count_if(
        tweens_.begin(), tweens_.end(), [](const auto& s) { return !s->done && s->alive(); }));
}

}  // namespace platform
