// RGB and HSV conversions in both directions.

#include <gtest/gtest.h>

#include <vector>

#include "platform/image/hsv.hpp"

namespace {

struct Case {
    glm::vec3 rgb;
    float h, s, v;
};

// Hues of the six sectors, their borders, greys, black and a dark colour.
const std::vector<Case> kCases = {
    {{1, 0, 0}, 0.0f, 1, 1},
    {{1, 0.5f, 0}, 30 / 360.0f, 1, 1},
    {{1, 1, 0}, 60 / 360.0f, 1, 1},
    {{0, 1, 0}, 120 / 360.0f, 1, 1},
    {{0, 1, 1}, 180 / 360.0f, 1, 1},
    {{0, 0, 1}, 240 / 360.0f, 1, 1},
    {{1, 0, 1}, 300 / 360.0f, 1, 1},
    {{1, 0, 0.5f}, 330 / 360.0f, 1, 1},
    {{0.5f, 0.25f, 0}, 30 / 360.0f, 1, 0.5f},
    {{0.75f, 0.75f, 0.75f}, 0, 0, 0.75f},
    {{0, 0, 0}, 0, 0, 0},
    {{1, 1, 1}, 0, 0, 1},
};

TEST(Hsv, RgbToHsvAndBack) {
    for (const Case& c : kCases) {
        const platform::Hsv hsv = platform::rgbToHsv(c.rgb);
        EXPECT_NEAR(hsv.h, c.h, 1e-6) << c.rgb.r << " " << c.rgb.g << " " << c.rgb.b;
        EXPECT_NEAR(hsv.s, c.s, 1e-6);
        EXPECT_NEAR(hsv.v, c.v, 1e-6);
        const glm::vec3 back = platform::hsvToRgb(c.h, c.s, c.v);
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(back[k], c.rgb[k], 1e-5) << c.h << " " << c.s << " " << c.v;
        }
    }
}

TEST(Hsv, HueStaysBelowOneAndOneWrapsToRed) {
    // Just below red on the magenta side.
    EXPECT_LT(platform::rgbToHsv({1, 0, 1e-7f}).h, 1.0f);
    const glm::vec3 red = platform::hsvToRgb(1.0f, 1.0f, 1.0f);
    EXPECT_NEAR(red.r, 1.0f, 1e-6);
    EXPECT_NEAR(red.g, 0.0f, 1e-6);
    EXPECT_NEAR(red.b, 0.0f, 1e-6);
}

}  // namespace
