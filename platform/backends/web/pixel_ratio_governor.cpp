#include "platform/backends/web/pixel_ratio_governor.hpp"

#include <algorithm>

namespace platform {

float PixelRatioGovernor::ratio(float devicePixelRatio) const {
    return std::min(devicePixelRatio, kRatios[step_]);
}

bool PixelRatioGovernor::noteFrame(double intervalMs, double periodMs, float devicePixelRatio) {
    if (skipNext_) {
        skipNext_ = false;
        return false;
    }
    if (!(intervalMs > 0.0) || intervalMs > kIgnoredMs) return false;
    if (sinceRise_ >= 0) ++sinceRise_;
    ++judged_;
    if (intervalMs > kLateShare * periodMs) ++late_;
    if (judged_ < kWindow) return false;

    const int late = late_;
    judged_ = late_ = 0;
    if (late >= kLateToFall) {
        onTime_ = 0;
        return fall(devicePixelRatio);
    }
    // A window with a late frame or two (a hitch) neither counts towards a rise nor
    // starts the count again; more than that does.
    if (late <= 2) {
        onTime_ += kWindow;
    } else {
        onTime_ = 0;
    }
    if (onTime_ < wait_) return false;
    onTime_ = 0;
    return rise(devicePixelRatio);
}

bool PixelRatioGovernor::fall(float devicePixelRatio) {
    const float now = ratio(devicePixelRatio);
    for (std::size_t s = step_ + 1; s < kRatios.size(); ++s) {
        if (std::min(devicePixelRatio, kRatios[s]) < now) {
            // Fallen back soon after a rise: the higher ratio is too much for this
            // device, so it is tried less often.
            if (sinceRise_ >= 0 && sinceRise_ <= kFirstWait)
                wait_ = std::min(2 * wait_, kLongestWait);
            sinceRise_ = -1;
            step_ = s;
            return true;
        }
    }
    return false;
}

bool PixelRatioGovernor::rise(float devicePixelRatio) {
    const float now = ratio(devicePixelRatio);
    for (std::size_t s = step_; s-- > 0;) {
        if (std::min(devicePixelRatio, kRatios[s]) > now) {
            step_ = s;
            sinceRise_ = 0;
            return true;
        }
    }
    return false;
}

}  // namespace platform
