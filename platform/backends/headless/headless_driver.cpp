#include "platform/backends/headless/headless_driver.hpp"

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
    int frames = static_cast<int>(std::ceil(seconds / step_ - 1e-4f));
    runFrames(frames);
}

void HeadlessDriver::tap(glm::vec2 screen) {
    pointerDown(screen);
    step();
    pointerUp(screen);
    step();
}

}  // namespace platform
