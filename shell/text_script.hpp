#pragma once
// Gives a plain text label one of the named text styles: its font, its size (the
// authored base size scaled by the style) and its outline and shadow, whose distances
// follow the size the label is drawn at. Applied when created and on every enable.

#include "platform/core/component.hpp"
#include "platform/ui/ui_components.hpp"
#include "shell/text_settings_data.hpp"

namespace carpool {

class TextScript : public platform::Component {
  public:
    int realFontSize = 18;
    TextType textType = TextType::none;
    platform::TextLabel* text = nullptr;  // the label on this object, found by Init

    // Restyles the label; missing style data logs one error and leaves the label at
    // realFontSize with its font.
    void Init();
    // The label's drawn size over 36: a 36-point label gets the authored distances.
    static float CalculateEffectDistance(const platform::TextLabel& label);
    // The size a label of this type and base size gets from the loaded styles: the
    // style's fontScaleSize × realFontSize truncated, or realFontSize without a style.
    static int StyledFontSize(TextType textType, int realFontSize);

  protected:
    void onCreate() override;
    void onEnable() override;

  private:
    void SetShadow(const TextSettingsData::TextSettings& style);
    void SetOutline(const TextSettingsData::TextSettings& style);

    bool restyledAtCreation_ = false;
};

}  // namespace carpool
