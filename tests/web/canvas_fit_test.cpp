// The canvas's drawing buffer and the safe area from the page's layout: a phone's whole
// screen at its pixel ratio (capped) with the notch and home bar left out, a canvas centred on a
// desktop, insets that miss the canvas, and layouts no buffer can follow bounded.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/backends/web/canvas_fit.hpp"

using namespace platform;

namespace {

PageLayout phone() {
    PageLayout page;
    page.canvasSize = {390, 844};
    page.viewport = {390, 844};
    page.devicePixelRatio = 3.0f;
    page.insetTop = 47;     // the notch
    page.insetBottom = 34;  // the home bar
    return page;
}

TEST(CanvasFit, APhonesScreenAtACappedPixelRatioWithoutTheNotchAndTheHomeBar) {
    // A 3x phone draws at 2 buffer pixels a point, 780 x 1688 rather than 1170 x 2532:
    // the eye sees no finer picture above 2, and the full ratio fills 2.25 times the
    // pixels.
    const CanvasFit fit = fitCanvas(phone());
    EXPECT_EQ(fit.pixels, glm::ivec2(780, 1688));
    EXPECT_EQ(fit.pixelsPerCss, glm::vec2(2.0f));
    // From the bottom left: above the home bar, below the notch.
    EXPECT_EQ(fit.safeArea, (PixelRect{0, 34 * 2, 780, (844 - 47 - 34) * 2}));
    Screen screen;
    applyCanvasFit(fit, screen);
    EXPECT_EQ(screen.width, 780);
    EXPECT_EQ(screen.height, 1688);
    EXPECT_EQ(screen.safeArea(), fit.safeArea);
    // A touch's margin in millimetres stays the same length on the phone: the buffer has
    // 2 pixels for each of the phone's 6.4 points a millimetre.
    EXPECT_FLOAT_EQ(screen.pixelsPerMillimetre, 2.0f * kPhonePointsPerMillimetre);
    // A finger at the point (195, 422), the middle of the screen, is the buffer's middle.
    const glm::vec2 middle = fit.toBuffer({195, 422});
    EXPECT_NEAR(middle.x, 390, 1e-3f);
    EXPECT_NEAR(middle.y, 844, 1e-3f);
}

TEST(CanvasFit, PointsOfThePageAreBufferPixelsOfTheCanvas) {
    // A portrait canvas centred in a desktop window, on a screen of 1.25 pixels a point.
    PageLayout page;
    page.canvasOffset = {656, 0};
    page.canvasSize = {607.5f, 1080};
    page.viewport = {1920, 1080};
    page.devicePixelRatio = 1.25f;
    const CanvasFit fit = fitCanvas(page);
    EXPECT_EQ(fit.pixels, glm::ivec2(759, 1350));
    EXPECT_EQ(fit.safeArea, (PixelRect{0, 0, 759, 1350}));
    const glm::vec2 buffer = fit.toBuffer({656 + 100, 200});
    EXPECT_NEAR(buffer.x, 100 * 759 / 607.5f, 1e-3f);
    EXPECT_NEAR(buffer.y, 250, 1e-3f);
    const glm::vec2 back = fit.toClient(buffer);
    EXPECT_NEAR(back.x, 756, 1e-3f);
    EXPECT_NEAR(back.y, 200, 1e-3f);
}

TEST(CanvasFit, InsetsCountOnlyWhereTheyCoverTheCanvas) {
    // A phone on its side: the notch on the left, the canvas centred away from it.
    PageLayout page;
    page.canvasOffset = {303, 0};
    page.canvasSize = {238, 390};  // 844 x 390 viewport, a portrait canvas in the middle
    page.viewport = {844, 390};
    page.devicePixelRatio = 2.0f;
    page.insetLeft = 47;
    page.insetRight = 47;
    page.insetBottom = 21;
    const CanvasFit fit = fitCanvas(page);
    EXPECT_EQ(fit.safeArea, (PixelRect{0, 42, 476, 738}));
    // Insets that leave nothing of the canvas: the whole canvas rather than nothing.
    page.insetBottom = 500;
    EXPECT_EQ(fitCanvas(page).safeArea, (PixelRect{0, 0, 476, 780}));
}

TEST(CanvasFit, LayoutsNoBufferCanFollowAreBounded) {
    struct Case {
        const char* what;
        glm::vec2 size;
        float ratio;
        glm::ivec2 pixels;
    };
    const float nan = std::nanf("");
    const Case cases[] = {
        {"not laid out yet", {0, 0}, 2.0f, {1, 1}},
        {"a ratio of nothing", {100, 200}, 0.0f, {25, 50}},
        {"not a ratio", {100, 200}, nan, {100, 200}},
        {"an absurd ratio", {100, 200}, 1000.0f, {200, 400}},
        {"a huge page", {10000, 20000}, 1.0f, {2048, 4096}},
        {"a negative size", {-5, 300}, 1.0f, {1, 300}},
    };
    for (const Case& c : cases) {
        PageLayout page;
        page.canvasSize = c.size;
        page.viewport = c.size;
        page.devicePixelRatio = c.ratio;
        const CanvasFit fit = fitCanvas(page);
        EXPECT_EQ(fit.pixels, c.pixels) << c.what;
        EXPECT_TRUE(std::isfinite(fit.pixelsPerCss.x) && std::isfinite(fit.pixelsPerCss.y))
            << c.what;
        EXPECT_LE(fit.safeArea.width, static_cast<float>(fit.pixels.x)) << c.what;
        EXPECT_LE(fit.safeArea.height, static_cast<float>(fit.pixels.y)) << c.what;
    }
}

}  // namespace
