#pragma once
// How the canvas's drawing buffer follows the page: the canvas's size on the page in CSS
// pixels times the device pixel ratio, capped at 2 and bounded so a strange ratio cannot
// ask for a huge buffer, and the safe area (the part of the screen no notch, rounded
// corner or home bar covers, as the browser reports it through env(safe-area-inset-*)) as
// a rectangle of that buffer. Pointer positions come in CSS pixels of the page and go to
// the game in buffer pixels.

#include <glm/vec2.hpp>

#include "platform/core/input.hpp"

namespace platform {

// The page as the browser lays it out, in CSS pixels.
struct PageLayout {
    glm::vec2 canvasOffset{0.0f};  // the canvas's top-left corner in the viewport
    glm::vec2 canvasSize{0.0f};
    glm::vec2 viewport{0.0f};
    float devicePixelRatio = 1.0f;
    // The safe-area insets of the viewport: top, right, bottom, left.
    float insetTop = 0.0f, insetRight = 0.0f, insetBottom = 0.0f, insetLeft = 0.0f;
};

// No drawing buffer is larger than this a side, whatever the page says.
inline constexpr int kMaxCanvasSide = 4096;
// Device pixel ratios outside this range are taken as its nearest end. Above 2 buffer
// pixels a CSS pixel (a phone's point) the eye at reading distance sees no finer picture,
// while a 3x phone would fill 2.25 times the pixels, each with four samples: such a
// screen draws at 2 and the browser scales the picture up.
inline constexpr float kMinPixelRatio = 0.25f;
inline constexpr float kMaxPixelRatio = 2.0f;

struct CanvasFit {
    glm::ivec2 pixels{1};          // the drawing buffer
    glm::vec2 pixelsPerCss{1.0f};  // buffer pixels for one CSS pixel, across and down
    glm::vec2 canvasOffset{0.0f};  // as laid out, for turning page points into buffer ones
    PixelRect safeArea;            // buffer pixels, from the bottom left

    // A point of the viewport (CSS pixels) in buffer pixels, from the top left.
    glm::vec2 toBuffer(glm::vec2 client) const { return (client - canvasOffset) * pixelsPerCss; }
    // A point of the buffer (from the top left) in the viewport's CSS pixels.
    glm::vec2 toClient(glm::vec2 buffer) const { return buffer / pixelsPerCss + canvasOffset; }
};

// A canvas laid out with no size (the page still loading) gets a 1 x 1 buffer; a safe
// area that misses the canvas altogether leaves the whole canvas safe.
CanvasFit fitCanvas(const PageLayout& page);

// Gives the screen the buffer's size and safe area.
void applyCanvasFit(const CanvasFit& fit, Screen& screen);

}  // namespace platform
