#pragma once
// The start scene's loading screen: the fill bar, which is itself a load operation, and
// the plain loading image.

#include "platform/core/component.hpp"
#include "platform/ui/ui_components.hpp"
#include "shell/settings_data.hpp"

namespace carpool {

class LoadFillBar : public platform::Component {
  public:
    static LoadFillBar* loadFillBar;

    platform::Image* fillImage = nullptr;  // authored
    SettingsData::LoadSettings::LoadingType loadType =
        SettingsData::LoadSettings::LoadingType::directly;
    bool startFill = false;
    float time = 0.0f;

    void Now();

  protected:
    void onCreate() override;
    void onStart() override;
    void onLateUpdate() override;

  private:
    void Finish();
    bool finished_ = false;
};

// Shows the loading image only in the black loading style, in the loading colour.
class LoadBlackImage : public platform::Component {
  protected:
    void onCreate() override { Apply(); }
    void onStart() override { Apply(); }
    void onUpdate() override;

  private:
    void Apply();
};

}  // namespace carpool
