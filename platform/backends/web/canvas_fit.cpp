#include "platform/backends/web/canvas_fit.hpp"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

namespace platform {
namespace {

float finiteOr(float value, float fallback) {
    return std::isfinite(value) ? value : fallback;
}

float nonNegative(float value) {
    return std::max(0.0f, finiteOr(value, 0.0f));
}

}  // namespace

CanvasFit fitCanvas(const PageLayout& page) {
    CanvasFit fit;
    const glm::vec2 css(nonNegative(page.canvasSize.x), nonNegative(page.canvasSize.y));
    fit.canvasOffset =
        glm::vec2(finiteOr(page.canvasOffset.x, 0.0f), finiteOr(page.canvasOffset.y, 0.0f));
    float ratio = std::clamp(finiteOr(page.devicePixelRatio, 1.0f), kMinPixelRatio, kMaxPixelRatio);
    // A buffer over the bound is drawn at a lower ratio, the same on both sides.
    const float largest = std::max(css.x, css.y) * ratio;
    // A 2000 x 1000 canvas at ratio 3 would be 6000 across, so the ratio drops to 2.048 and the
    // buffer is 4096 x 2048.
    if (largest > static_cast<float>(kMaxCanvasSide)) ratio *= kMaxCanvasSide / largest;
    fit.pixels =
        glm::ivec2(std::clamp(static_cast<int>(std::lround(css.x * ratio)), 1, kMaxCanvasSide),
                   std::clamp(static_cast<int>(std::lround(css.y * ratio)), 1, kMaxCanvasSide));
    const glm::vec2 pixels(fit.pixels);
    // A side of no length has no scale of its own; taking the ratio avoids a division by zero.
    fit.pixelsPerCss =
        glm::vec2(css.x > 0.0f ? pixels.x / css.x : ratio, css.y > 0.0f ? pixels.y / css.y : ratio);

    // The viewport less its insets, cut to the canvas, in CSS pixels of the canvas.
    const glm::vec2 viewport(nonNegative(page.viewport.x), nonNegative(page.viewport.y));
    const glm::vec2 safeMin =
        glm::vec2(nonNegative(page.insetLeft), nonNegative(page.insetTop)) - fit.canvasOffset;
    const glm::vec2 safeMax =
        viewport - glm::vec2(nonNegative(page.insetRight), nonNegative(page.insetBottom)) -
        fit.canvasOffset;
    const glm::vec2 low = glm::max(safeMin, glm::vec2(0.0f));
    const glm::vec2 high = glm::min(safeMax, css);
    if (high.x <= low.x || high.y <= low.y) {
        fit.safeArea = {0.0f, 0.0f, pixels.x, pixels.y};
        return fit;
    }
    // On a canvas filling a viewport 800 high, at scale 2 with a bottom inset of 34, the lower
    // edge is 766, or 1532 in the buffer, so the area starts at row 1600 - 1532 = 68.
    const glm::vec2 lowPx = low * fit.pixelsPerCss;
    const glm::vec2 highPx = high * fit.pixelsPerCss;
    // The buffer's rows count from the bottom.
    fit.safeArea = {lowPx.x, pixels.y - highPx.y, highPx.x - lowPx.x, highPx.y - lowPx.y};
    return fit;
}

void applyCanvasFit(const CanvasFit& fit, Screen& screen) {
    if (screen.width != fit.pixels.x || screen.height != fit.pixels.y)
        screen.resize(fit.pixels.x, fit.pixels.y);
    screen.safeX = fit.safeArea.x;
    screen.safeY = fit.safeArea.y;
    screen.safeWidth = fit.safeArea.width;
    screen.safeHeight = fit.safeArea.height;
    // A page's CSS pixel is a point on a phone, where the size of a finger matters.
    screen.pixelsPerMillimetre = kPhonePointsPerMillimetre * fit.pixelsPerCss.x;
}

}  // namespace platform
