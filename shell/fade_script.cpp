/*
 * Blends the black image on its own object between opaque and clear in unscaled time, then runs
 * one stored callback. Creation registers the instance and starts a fade in; StartFade forwards to
 * the registered instance, and the late update moves the colour until the duration has passed.
 */
#include "shell/fade_script.hpp"

#include <algorithm>

#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "shell/kivo.hpp"

namespace carpool {

FadeScript* FadeScript::fadeScript = nullptr;

namespace {
float fadeTime() {
    return Kivo::Settings ? Kivo::Settings->otherSettings.fadeTime
                          : SettingsData::OtherSettings{}.fadeTime;
}
}  // namespace

void FadeScript::onCreate() {
    // StartFade reaches its target through fadeScript and Start colours image, so both are set
    // before the first fade.
    registerSingleton(fadeScript);
    image = gameObject().getComponent<platform::Image>();
    StartFade(false, nullptr);
}

void FadeScript::StartFade(bool fadeToBlack, std::function<void()> action) {
    if (!fadeScript || fadeScript->isDestroyed()) {
        // Nothing to cover the screen with; going on beats waiting for a fade forever.
        if (action) action();
        return;
    }
    fadeScript->Start(fadeToBlack, std::move(action));
}

void FadeScript::Start(bool fadeToBlack, std::function<void()> endAction) {
    colorFrom = glm::vec4(0.0f, 0.0f, 0.0f, fadeToBlack ? 0.0f : 1.0f);
    colorTo = glm::vec4(0.0f, 0.0f, 0.0f, fadeToBlack ? 1.0f : 0.0f);
    if (image) {
        image->color = colorFrom;
        image->raycastTarget = true;
    }
    time = 0.0f;
    animate = true;
    action = std::move(endAction);
    platform::log::info(fadeToBlack ? "Kivo: fade to black" : "Kivo: fade in");
}

void FadeScript::onLateUpdate() {
    if (!animate) return;
    time += engine().time().unscaledDeltaTime;
    float duration = fadeTime();
    // A duration of zero or less jumps to the end colour, and the test below finishes the fade in
    // the same frame.
    float t = duration > 0.0f ? std::clamp(time / duration, 0.0f, 1.0f) : 1.0f;
    if (image) image->color = colorFrom + (colorTo - colorFrom) * t;
    if (time >= duration) {
        time = 0.0f;
        animate = false;
        if (image) image->raycastTarget = false;
        // The callback leaves the member before it runs, since it may start another fade whose own
        // callback a later reset would wipe.
        auto done = std::move(action);
        action = nullptr;
        if (done) done();
    }
}

}  // namespace carpool
