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
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
    // Blend in log space so that halving one axis and doubling the other cancel out.
    float w = std::log2(screenSize.x / referenceResolution.x);
    float h = std::log2(screenSize.y / referenceResolution.y);
    return std::exp2(w + (h - w) * matchHeight);
}

std::optional<ScreenRect> screenRectOf(const GameObject& object, glm::vec2 screenSize) {
    if (const Canvas* canvas = object.getComponent<Canvas>()) {
        (void)canvas;
        return ScreenRect{{0.0f, 0.0f}, screenSize};
    }
    const GameObject* parent = object.parent();
    if (!parent) return std::nullopt;
    auto parentRect = screenRectOf(*parent, screenSize);
    if (!parentRect) return std::nullopt;
    const RectTransform* rect = object.getComponent<RectTransform>();
    if (!rect) return parentRect;

    const Canvas* canvas = object.getComponentInParent<Canvas>();
    float scale = canvas ? canvas->scaleFactor(screenSize) : 1.0f;
    glm::vec2 size = parentRect->size();
    ScreenRect out;
    out.min = parentRect->min + size * rect->anchorMin + rect->offsetMin * scale;
    out.max = parentRect->min + size * rect->anchorMax + rect->offsetMax * scale;
    // Scaling an element (a pressed button, a popping panel) scales it about its pivot.
    glm::vec2 s(object.transform.localScale());
    if (s != glm::vec2(1.0f)) {
        glm::vec2 pivot = out.min + (out.max - out.min) * rect->pivot;
        out.min = pivot + (out.min - pivot) * s;
        out.max = pivot + (out.max - pivot) * s;
    }
    return out;
}

}  // namespace platform
