/*
 * Animates the loading bar and makes loading wait for it. The bar takes a load operation at start,
 * reads the style from the settings a moment later, then either finishes at once or fills frame by
 * frame; Finish gives the operation back. The plain image only follows the style and colour in the
 * settings.
 */
#include "shell/loading_screen.hpp"

#include <algorithm>

#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "shell/kivo.hpp"
#include "shell/load_script.hpp"

namespace carpool {

LoadFillBar* LoadFillBar::loadFillBar = nullptr;

namespace {
using LoadSettings = SettingsData::LoadSettings;

LoadSettings loadSettings() {
    return Kivo::Settings ? Kivo::Settings->loadSettings : LoadSettings{};
}
}  // namespace

void LoadFillBar::onCreate() {
    registerSingleton(loadFillBar);
    if (!fillImage) {
        platform::log::error("Kivo: Set fillImage in Load Scene.");
        setEnabled(false);
        return;
    }
    fillImage->fillAmount = 0.0f;
}

void LoadFillBar::onStart() {
    LoadScript::AddLoadOperation(true, "Fill Bar");
    Kivo::Timer(0.1f, [this] { Now(); }).runOn(*this);
}

void LoadFillBar::Now() {
    LoadSettings settings = loadSettings();
    // The black style shows no bar, so its operation is given back without any animation.
    if (settings.loadingStyle == LoadSettings::LoadingStyle::black) {
        Finish();
        return;
    }
    loadType = settings.loadingType;
    startFill = true;
}

void LoadFillBar::onLateUpdate() {
    if (!startFill) return;
    bool async = loadType == LoadSettings::LoadingType::async;
    // In the background style the bar waits until the scene is ready to switch in.
    if (async && LoadScript::loadProgress < 1.0f) return;
    time += engine().time().unscaledDeltaTime;
    // The cubic starts slowly and speeds up: at 1 s the bar is half full, and it is full after
    // about 1.26 s, where time cubed reaches 2. Progress below 1 scales it down.
    float fill = std::min(0.5f * time * time * time, 1.0f) * LoadScript::loadProgress;
    if (fillImage) fillImage->fillAmount = fill;
    if (fill >= 1.0f) {
        if (async) platform::log::info("LoadBarFinished()");
        Finish();
    }
}

void LoadFillBar::Finish() {
    // Keeps the operation from being given back twice, which would upset the shared count.
    if (finished_) return;
    finished_ = true;
    startFill = false;
    LoadScript::AddLoadOperation(false, "Fill Bar");
    setEnabled(false);
}

void LoadBlackImage::Apply() {
    if (!Kivo::Settings) return;
    if (auto* image = gameObject().getComponent<platform::Image>()) {
        image->setEnabled(Kivo::Settings->loadSettings.loadingStyle ==
                          LoadSettings::LoadingStyle::black);
        image->color = Kivo::Settings->loadSettings.loadingColor;
    }
}

void LoadBlackImage::onUpdate() {
    Apply();
    // One last Apply in the first update, then the component stops.
    setEnabled(false);
}

}  // namespace carpool
