#include "platform/ui/ui_components.hpp"

namespace platform {

float TextLabel::displayedFontSize() const {
    // FALLBACK until the text layout (platform/ui/text_layout) lands: best fit is not
    // measured yet, so the label reports its set size.
    return fontSize;
}

}  // namespace platform
