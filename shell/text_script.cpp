/*
 * Styles the text label on the same object from the style table held by Kivo. Init sets the base
 * size, then the font and scaled size, then shadow and outline; the effects come last because
 * their distances are computed from the label's displayed size. Creation and enabling both lead to
 * Init, and a flag drops the repeat when one directly follows the other.
 */
#include "shell/text_script.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "shell/kivo.hpp"

namespace carpool {
namespace {

// An effect of type T on the label's object, added when missing, set from a style.
template <class T>
void applyEffect(platform::GameObject& object, bool on, glm::vec2 distance, glm::vec4 color,
                 float distanceScale) {
    // An effect that is off is still added and filled in; `on` only switches the component, and a
    // later restyle finds and reuses it.
    T* effect = object.getComponent<T>();
    if (!effect) effect = &object.addComponent<T>();
    effect->setEnabled(on);
    effect->effectDistance = distance * distanceScale;
    effect->effectColor = color;
}

// fontScaleSize × realFontSize, truncated toward zero, kept within an int.
int scaledSize(float scale, int size) {
    // Worked out in double because the product can exceed an int: 1.25 × 18 = 22.5 gives 22. A
    // scale that is infinite or not a number falls back to the unscaled size.
    const double scaled = std::trunc(static_cast<double>(scale) * size);
    if (!std::isfinite(scaled)) return size;
    const double limit = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(scaled, -limit, limit));
}

}  // namespace

void TextScript::onCreate() {
    Init();
    // The enable that follows creation at once would restyle a second time.
    restyledAtCreation_ = isActiveAndEnabled();
}

void TextScript::onEnable() {
    // Cleared on the first skip, so later enables restyle. A label created inactive has the flag
    // unset and is styled again on its first enable.
    if (restyledAtCreation_) {
        restyledAtCreation_ = false;
        return;
    }
    Init();
}

int TextScript::StyledFontSize(TextType textType, int realFontSize) {
    const TextSettingsData::TextSettings* style =
        Kivo::TextSettingsData ? Kivo::TextSettingsData->style(textType) : nullptr;
    // An empty font name counts as no style, in line with Init, which returns before scaling in
    // that case.
    if (!style || !style->fontSettings || style->fontSettings->font.empty()) return realFontSize;
    return scaledSize(style->fontSettings->fontScaleSize, realFontSize);
}

float TextScript::CalculateEffectDistance(const platform::TextLabel& label) {
    // A label drawn at 18 gives 0.5, so an authored offset of (0, -5) becomes (0, -2.5).
    return label.displayedFontSize() / 36.0f;
}

void TextScript::Init() {
    text = gameObject().getComponent<platform::TextLabel>();
    if (!text) return;
    // Set ahead of the style checks, so each early return below leaves the label at its base size.
    text->fontSize = static_cast<float>(realFontSize);  // SetRealFontSize

    // GetTextType
    const TextSettingsData::TextSettings* style =
        Kivo::TextSettingsData ? Kivo::TextSettingsData->style(textType) : nullptr;
    if (!style) {
        // `none` is a valid choice and stays silent; any other type without a style is logged.
        if (textType != TextType::none) platform::log::error("TextSettings null");
        return;
    }
    const std::string name(textTypeName(textType));
    if (!style->fontSettings) {
        platform::log::error("textSettings " + name + " FontSettings null");
        return;
    }
    const FontSettings& font = *style->fontSettings;
    if (font.font.empty()) {
        platform::log::error("textSettings " + name + " FontSettings Font null");
        return;
    }
    text->font = font.font;                                                       // SetFont
    text->fontSize = static_cast<float>(StyledFontSize(textType, realFontSize));  // size
    // SetEffect: b1 labels keep the effects they have.
    if (textType == TextType::b1) return;
    SetShadow(*style);
    SetOutline(*style);
}

void TextScript::SetShadow(const TextSettingsData::TextSettings& style) {
    applyEffect<platform::TextShadow>(gameObject(), style.shadow, style.shadowEffectDistance,
                                      style.shadowEffectColor, CalculateEffectDistance(*text));
}

void TextScript::SetOutline(const TextSettingsData::TextSettings& style) {
    applyEffect<platform::TextOutline>(gameObject(), style.outline, style.outlineEffectDistance,
                                       style.outlineEffectColor, CalculateEffectDistance(*text));
}

}  // namespace carpool
