#pragma once
// UI elements as plain data: layout rectangles, images and text labels. The UI layer
// lays them out and the renderer draws them; game code only sets their values.

#include <string>

#include <glm/glm.hpp>

#include "platform/core/component.hpp"
#include "platform/ui/text_layout.hpp"

namespace platform {

// A rectangle relative to its parent rectangle: anchors are fractions of the parent
// (0,0 bottom-left .. 1,1 top-right), offsets are pixels from the anchored corners,
// the pivot is the fraction of the own rectangle that its position refers to.
class RectTransform : public Component {
  public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 offsetMin{-50.0f};
    glm::vec2 offsetMax{50.0f};
    glm::vec2 pivot{0.5f};

    // Position of the pivot relative to the anchors, and size beyond the anchors.
    glm::vec2 anchoredPosition() const { return offsetMin + (offsetMax - offsetMin) * pivot; }
    glm::vec2 sizeDelta() const { return offsetMax - offsetMin; }
    void setAnchoredPosition(glm::vec2 position) {
        glm::vec2 size = sizeDelta();
        offsetMin = position - size * pivot;
        offsetMax = offsetMin + size;
    }
    void setSizeDelta(glm::vec2 size) {
        glm::vec2 position = anchoredPosition();
        offsetMin = position - size * pivot;
        offsetMax = offsetMin + size;
    }
    void stretchToParent() {
        anchorMin = glm::vec2(0.0f);
        anchorMax = glm::vec2(1.0f);
        offsetMin = offsetMax = glm::vec2(0.0f);
    }
};

// Final, like TextLabel: a UI raycast tells them by their exact type, asked of every
// component of every element on each tap.
class Image final : public Component {
  public:
    glm::vec4 color{1.0f};
    float fillAmount = 1.0f;    // 0..1, for filled images (bars)
    bool raycastTarget = true;  // catches taps
    std::string sprite;         // asset path, empty for a plain rectangle
    // A plain rectangle's corners are rounded by this many canvas units (half its shorter
    // side makes a disc). A sprite is drawn whole.
    float cornerRadius = 0.0f;
};

// A text in its rectangle. With best fit, the text is drawn at the largest size from
// minSize to maxSize that fits the rectangle (the smallest when none fits), instead of at
// fontSize.
class TextLabel final : public Component {
  public:
    std::string text;
    float fontSize = 36.0f;
    std::string font = "DejaVuSans";
    glm::vec4 color{1.0f};
    HorizontalAlign horizontalAlignment = HorizontalAlign::Center;
    VerticalAlign verticalAlignment = VerticalAlign::Middle;
    bool bestFit = false;
    int minSize = 10;
    int maxSize = 40;
    bool raycastTarget = false;

    // The size the text is drawn at, in canvas units: fontSize, or with best fit the
    // size the text layout fits into the label's rectangle (fontSize when the label is
    // off a canvas or its font is unknown).
    float displayedFontSize() const;
    // The box the text is laid out in, of the label's rectangle size in canvas units.
    TextBox textBox(glm::vec2 size) const { return {size, horizontalAlignment, verticalAlignment}; }
};

// Effects drawn behind a label's glyphs on the same object, while the effect component
// is enabled: an outline (the glyphs repeated around their place) and a drop shadow
// (the glyphs once more, moved). Distances are in canvas units, y up.
class TextOutline : public Component {
  public:
    glm::vec2 effectDistance{1.0f, -1.0f};
    glm::vec4 effectColor{0.0f, 0.0f, 0.0f, 0.5f};
};

class TextShadow : public Component {
  public:
    glm::vec2 effectDistance{1.0f, -1.0f};
    glm::vec4 effectColor{0.0f, 0.0f, 0.0f, 0.5f};
};

}  // namespace platform
