#pragma once
// Fits a full-screen panel into the screen's safe area (the part clear of notches and
// rounded corners) by its anchors. Applied at creation, before the first frame and in
// the first frame, then the behaviour switches itself off.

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
    void onUpdate() override;
};

}  // namespace carpool
