#include "platform/backends/sdl/frame_pacer.hpp"

#include <algorithm>
#include <cstdlib>

namespace platform {
namespace {

// With vertical sync, frames closer together than this share of the period mean the
// driver does not wait for the display.
constexpr double kVsyncGuard = 0.9;

}  // namespace

int FramePacer::rate(const FrameRateRequest& request) {
    if (request.vSyncCount > 0 || request.targetFrameRate <= 0)
        return request.displayRefreshRate > 0 ? request.displayRefreshRate : kDefaultRate;
    return request.targetFrameRate;
}

bool FramePacer::wantsVsync(const FrameRateRequest& request) {
    if (request.vSyncCount > 0) return true;
    return request.displayRefreshRate > 0 &&
           std::abs(request.displayRefreshRate - rate(request)) <= kRefreshTolerance;
}

void FramePacer::start(const FrameRateRequest& request, bool vsyncOn, double now) {
    request_ = request;
    period_ = 1.0 / rate(request);
    vsync_ = vsyncOn && wantsVsync(request);
    due_ = now + period_;
    lastStart_ = now;
}

double FramePacer::waitAfterFrame(double now) {
    double next = 0.0;
    if (vsync_) {
        next = lastStart_ + kVsyncGuard * period_;
    } else {
        // A frame that ran past its slot starts the schedule afresh instead of rushing
        // the following frames to make up for it.
        if (now > due_) due_ = now;
        next = due_;
        due_ += period_;
    }
    const double wait = std::max(0.0, next - now);
    lastStart_ = now + wait;
    return wait;
}

}  // namespace platform
