// The desktop window's opening size: the portrait design size scaled down, never up, to
// fit the display with room for the title bar, keeping its shape.

#include <gtest/gtest.h>

#include "platform/backends/sdl/window_fit.hpp"

using namespace platform;

namespace {

TEST(WindowFit, ScalesThePortraitDesignDownToTheDisplayKeepingItsShape) {
    struct Case {
        glm::ivec2 usable;
        glm::ivec2 expected;
    };
    const Case cases[] = {
        {{2560, 1440}, {720, 1280}},  // room to spare: the design size, not larger
        {{3840, 2160}, {720, 1280}},
        {{1920, 1050}, {543, 966}},  // a laptop: the height decides, less the title bar
        {{1024, 768}, {397, 706}},
        {{600, 2400}, {600, 1066}},  // a display standing up, narrower than the design
        {{0, 0}, {720, 1280}},       // the display did not say
    };
    for (const Case& c : cases) {
        const glm::ivec2 size = fitWindowToDisplay(kPortraitDesignSize, c.usable);
        EXPECT_EQ(size, c.expected) << c.usable.x << " x " << c.usable.y;
        EXPECT_LE(size.x, std::max(c.usable.x, kPortraitDesignSize.x));
        if (c.usable.y > 0) {
            EXPECT_LE(size.y, c.usable.y * (1.0f - kWindowFrameAllowance) + 0.5f);
        }
        EXPECT_NEAR(static_cast<float>(size.y) / static_cast<float>(size.x), 1280.0f / 720.0f,
                    0.01f);
    }
}

}  // namespace
