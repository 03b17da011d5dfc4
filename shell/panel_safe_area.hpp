#pragma once
// Fits a full-screen panel into the screen's safe area (the part clear of notches and
// rounded corners) by its anchors. Applied at creation, before the first frame, and again
// whenever the safe area or the screen's size changes (a resized window, a phone turned),
// also while the panel was hidden.

#include <glm/vec2.hpp>

#include "platform/core/component.hpp"
#include "platform/core/input.hpp"
#include "platform/ui/ui_components.hpp"

namespace carpool {

class PanelSafeArea : public platform::Component {
  public:
    platform::RectTransform* Panel = nullptr;
    platform::PixelRect LastSafeArea;

    void Init();
    void Refresh();
    platform::PixelRect GetSafeArea() const;
    void ApplySafeArea(platform::PixelRect r);

  protected:
    void onCreate() override { Init(); }
    void onStart() override { Init(); }
    void onEnable() override { Refresh(); }
    void onUpdate() override { Refresh(); }

  private:
    // The screen size the anchors were worked out for: the same safe area on a screen of
    // another size gives other fractions.
    glm::ivec2 appliedScreen_{0};
};

}  // namespace carpool
