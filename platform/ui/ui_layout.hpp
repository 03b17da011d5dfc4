#pragma once
// Where UI elements are on screen. A Canvas marks the root of a UI hierarchy and covers
// the whole screen; each RectTransform below it is placed inside its parent's rectangle
// by its anchors and offsets, in canvas units. The canvas scale turns canvas units into
// pixels: scaled with the screen size, the canvas is scaled so that its reference width
// (matchHeight 0) or height (matchHeight 1), or a blend of both, fills the screen; at a
// constant pixel size a canvas unit is a pixel.

#include <optional>

#include <glm/glm.hpp>

#include "platform/core/component.hpp"

namespace platform {

class GameObject;

class Canvas : public Component {
  public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    float matchHeight = 0.5f;  // 0: fit the width, 1: fit the height
    int sortOrder = 0;         // higher canvases are drawn and hit first

    // Pixels per canvas unit for a screen of this size.
    float scaleFactor(glm::vec2 screenSize) const;

  protected:
    // A scene with a UI gets UI taps.
    void onCreate() override;
};

// A rectangle in screen pixels, origin at the bottom-left corner.
struct ScreenRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    glm::vec2 size() const { return max - min; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    bool contains(glm::vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
};

// The screen rectangle of an object with a RectTransform under a Canvas, or none when it
// has no canvas above it. An object on the canvas without its own RectTransform takes
// its parent's rectangle. An element's local scale scales it, and everything on it,
// about its pivot.
std::optional<ScreenRect> screenRectOf(const GameObject& object, glm::vec2 screenSize);

// The size of an element's rectangle in canvas units as its anchors and offsets lay it
// out, scales left out; none when it is not on a canvas.
std::optional<glm::vec2> canvasSizeOf(const GameObject& object, glm::vec2 screenSize);

// Moves an element so that its pivot lies on a screen point (pixels from the bottom-left
// corner), by its anchored position; false when it is not on a canvas. Scaled parents
// are not accounted for.
bool placeAtScreenPoint(GameObject& object, glm::vec2 screenPoint, glm::vec2 screenSize);

// What placing an element takes of its parent and canvas: the parent's screen rectangle and
// the canvas scale. Elements with one parent and no canvas of their own share it, so many
// placed in one frame (a burst of confetti) work it out once; none when not on a canvas.
struct PlacingFrame {
    ScreenRect parentRect;
    float unit = 1.0f;  // pixels per canvas unit
};
std::optional<PlacingFrame> placingFrameOf(const GameObject& object, glm::vec2 screenSize);
// placeAtScreenPoint in a frame worked out before; false when the element has no
// RectTransform.
bool placeAtScreenPoint(GameObject& object, const PlacingFrame& frame, glm::vec2 screenPoint);

}  // namespace platform
