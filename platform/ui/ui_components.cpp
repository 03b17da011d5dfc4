/*
 * Works out the size a label's text is drawn at; with best fit on, each call runs the layout's
 * size search again, so the result follows changes of text and rectangle.
 */
#include "platform/ui/ui_components.hpp"

#include "platform/core/engine.hpp"
#include "platform/ui/ui_layout.hpp"

namespace platform {

float TextLabel::displayedFontSize() const {
    if (!bestFit) return fontSize;
    const Screen& screen = engine().screen();
    auto size = canvasSizeOf(gameObject(),
                             {static_cast<float>(screen.width), static_cast<float>(screen.height)});
    const Font* face = findFont(font);
    if (!size || !face) return fontSize;
    return static_cast<float>(bestFitSize(text, *face, textBox(*size), minSize, maxSize));
}

}  // namespace platform
