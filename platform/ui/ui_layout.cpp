#include "platform/ui/ui_layout.hpp"

#include <cmath>

#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/ui/ui_components.hpp"
#include "platform/ui/ui_input.hpp"

namespace platform {

void Canvas::onCreate() {
    engine().service<UiInput>();
}

float Canvas::scaleFactor(glm::vec2 screenSize) const {
    if (scaleMode == ScaleMode::ConstantPixelSize) return 1.0f;
    if (!(referenceResolution.x > 0.0f && referenceResolution.y > 0.0f)) return 1.0f;
    if (!(screenSize.x > 0.0f && screenSize.y > 0.0f)) return 1.0f;
    // Blend in log space so that halving one axis and doubling the other cancel out.
    float w = std::log2(screenSize.x / referenceResolution.x);
    float h = std::log2(screenSize.y / referenceResolution.y);
    return std::exp2(w + (h - w) * matchHeight);
}

namespace {

// Where an element lies: its rectangle as anchors and offsets place it (scales ignored),
// and the scaling of it and its parents, which maps those rectangles to the screen:
// screen = scale * point + shift. `unit` is the canvas scale of the canvas it lies on.
struct Placement {
    ScreenRect laidOut;
    glm::vec2 scale{1.0f};
    glm::vec2 shift{0.0f};
    float unit = 1.0f;
};

std::optional<Placement> place(const GameObject& object, glm::vec2 screenSize) {
    // The canvas that ends the climb is the nearest one above every element on the way
    // down, so its scale is worked out once, not once per element.
    if (const Canvas* canvas = object.getComponent<Canvas>())
        return Placement{{{0.0f, 0.0f}, screenSize},
                         glm::vec2(1.0f),
                         glm::vec2(0.0f),
                         canvas->scaleFactor(screenSize)};
    const GameObject* parent = object.parent();
    if (!parent) return std::nullopt;
    auto placement = place(*parent, screenSize);
    if (!placement) return std::nullopt;
    const RectTransform* rect = object.getComponent<RectTransform>();
    if (!rect) return placement;

    const float unit = placement->unit;
    const ScreenRect& parentRect = placement->laidOut;
    glm::vec2 size = parentRect.size();
    ScreenRect& out = placement->laidOut;
    out = {parentRect.min + size * rect->anchorMin + rect->offsetMin * unit,
           parentRect.min + size * rect->anchorMax + rect->offsetMax * unit};
    // Scaling an element (a pressed button, a popping panel) scales it and everything on
    // it about its pivot.
    glm::vec2 s(object.transform.localScale());
    if (s != glm::vec2(1.0f)) {
        glm::vec2 pivot = out.min + out.size() * rect->pivot;
        placement->shift += placement->scale * pivot * (1.0f - s);
        placement->scale *= s;
    }
    return placement;
}

}  // namespace

std::optional<ScreenRect> screenRectOf(const GameObject& object, glm::vec2 screenSize) {
    auto placement = place(object, screenSize);
    if (!placement) return std::nullopt;
    glm::vec2 a = placement->scale * placement->laidOut.min + placement->shift;
    glm::vec2 b = placement->scale * placement->laidOut.max + placement->shift;
    return ScreenRect{glm::min(a, b), glm::max(a, b)};
}

std::optional<glm::vec2> canvasSizeOf(const GameObject& object, glm::vec2 screenSize) {
    auto placement = place(object, screenSize);
    if (!placement) return std::nullopt;
    return placement->laidOut.size() / placement->unit;
}

std::optional<PlacingFrame> placingFrameOf(const GameObject& object, glm::vec2 screenSize) {
    const GameObject* parent = object.parent();
    if (!parent) return std::nullopt;
    auto parentRect = screenRectOf(*parent, screenSize);
    const Canvas* canvas = object.getComponentInParent<Canvas>();
    if (!parentRect || !canvas) return std::nullopt;
    return PlacingFrame{*parentRect, canvas->scaleFactor(screenSize)};
}

bool placeAtScreenPoint(GameObject& object, const PlacingFrame& frame, glm::vec2 screenPoint) {
    RectTransform* rect = object.getComponent<RectTransform>();
    if (!rect) return false;
    // The pivot sits at the parent's anchor point for the pivot plus the anchored
    // position in canvas units.
    glm::vec2 anchor = rect->anchorMin + (rect->anchorMax - rect->anchorMin) * rect->pivot;
    glm::vec2 anchorPoint = frame.parentRect.min + frame.parentRect.size() * anchor;
    rect->setAnchoredPosition((screenPoint - anchorPoint) / frame.unit);
    return true;
}

bool placeAtScreenPoint(GameObject& object, glm::vec2 screenPoint, glm::vec2 screenSize) {
    const std::optional<PlacingFrame> frame = placingFrameOf(object, screenSize);
    return frame && placeAtScreenPoint(object, *frame, screenPoint);
}

}  // namespace platform
