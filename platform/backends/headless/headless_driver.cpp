/*
 * Advances an engine in whole frames of a fixed step; each wait has a frame limit, so it ends even
 * when its condition never comes true.
 */
#include "platform/backends/headless/headless_driver.hpp"

#include <algorithm>
#include <climits>
#include <cmath>

namespace platform {

void HeadlessDriver::runFrames(int frames) {
    for (int i = 0; i < frames; ++i) step();
}

bool HeadlessDriver::runUntil(const std::function<bool()>& condition, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (condition()) return true;
        step();
    }
    return condition();
}

bool HeadlessDriver::runUntilIdle(int maxFrames) {
    return runUntil([&] { return !engine_.hasPendingWork(); }, maxFrames);
}

void HeadlessDriver::runFor(float seconds) {
    // A step that is not positive covers no time at all.
    if (!(step_ > 0.0f)) return;
    // The small margin absorbs rounding: a quotient of 30.00001 gives 30 frames, not 31, while
    // 30.5 still rounds up to 31.
    double frames = std::ceil(static_cast<double>(seconds) / step_ - 1e-4);
    if (!(frames > 0.0)) return;
    runFrames(static_cast<int>(std::min(frames, static_cast<double>(INT_MAX))));
}

void HeadlessDriver::tap(glm::vec2 screen) {
    pointerDown(screen);
    step();
    pointerUp(screen);
    step();
}

}  // namespace platform
