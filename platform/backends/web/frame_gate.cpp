#include "platform/backends/web/frame_gate.hpp"

#include <algorithm>

namespace platform {
namespace {

// The period of a game that asks for no rate of its own, as on the desktop.
constexpr double kDefaultPeriod = 1.0 / 60.0;

}  // namespace

std::optional<float> FrameGate::frameAt(double now, int targetFrameRate, int vSyncCount) {
    const bool everyRefresh = vSyncCount > 0 || targetFrameRate <= 0;
    const double period = everyRefresh ? kDefaultPeriod : 1.0 / targetFrameRate;
    if (!started_) {
        started_ = true;
        last_ = now;
        due_ = now + period;
        return static_cast<float>(std::min(period, static_cast<double>(kMaxFrameTime)));
    }
    if (!everyRefresh) {
        if (now < due_ - kEarlyShare * period) return std::nullopt;
        due_ += period;
        // A frame that ran past its slot starts the schedule afresh instead of rushing
        // the following frames to make up for it.
        if (due_ < now) due_ = now + period;
    }
    const double elapsed = std::clamp(now - last_, 0.0, static_cast<double>(kMaxFrameTime));
    last_ = now;
    return static_cast<float>(elapsed);
}

}  // namespace platform
