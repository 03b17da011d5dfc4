// The desktop front end of builds without SDL2: there is no window to open, and no
// offscreen context to draw pictures (or measure frames) with.

#include <cstdio>

#include "front_ends.hpp"
#include "platform/core/log.hpp"

namespace carpool::app {

std::optional<int> runDesktop(const AppOptions&) {
    platform::log::info("no desktop window in this build; running headless");
    return std::nullopt;
}

int runScreenshot(const AppOptions&, const ScreenshotOptions&) {
    std::fprintf(stderr, "carpool: no screenshot: this build has no OpenGL ES renderer\n");
    return 2;  // as where no context can be had
}

int runFrameStats(const AppOptions&, const FrameStatsOptions&) {
    std::fprintf(stderr, "carpool: no frame figures: this build has no OpenGL ES renderer\n");
    return 2;
}

}  // namespace carpool::app
