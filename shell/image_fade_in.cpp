/*
 * Each enable clears the image and starts the animation, the late update raises it to the authored
 * colour in unscaled time, and disabling resets both colour and clock.
 */
#include "shell/image_fade_in.hpp"

#include <algorithm>

#include "platform/core/engine.hpp"
#include "shell/kivo.hpp"

namespace carpool {
namespace {

float fadeInTime() {
    return Kivo::Settings ? Kivo::Settings->otherSettings.imageFadeInTime
                          : SettingsData::OtherSettings{}.imageFadeInTime;
}

}  // namespace

void ImageFadeIn::onCreate() {
    _image = gameObject().getComponent<platform::Image>();
    // Captured before onEnable overwrites the image with the start colour; read later, the
    // authored colour would be lost.
    if (_image) _imageColor = _image->color;
    _startColor = glm::vec4(0.0f);
}

void ImageFadeIn::onEnable() {
    if (_image) _image->color = _startColor;
    _animate = true;
}

void ImageFadeIn::onDisable() {
    if (gameObject().isDestroyQueued()) return;
    if (_image) _image->color = _startColor;
    // Only this reset rewinds the clock, so the next showing begins from zero.
    _time = 0.0f;
}

void ImageFadeIn::onLateUpdate() {
    if (!_animate) return;
    _time += engine().time().unscaledDeltaTime;
    const float duration = fadeInTime();
    // A fade of no length shows the colour at once.
    const float f = duration > 0.0f ? std::clamp(_time / duration, 0.0f, 1.0f) : 1.0f;
    if (_image) _image->color = _startColor + (_imageColor - _startColor) * f;
    // A time exactly equal to the duration runs one more frame at full colour.
    if (!(_time <= duration)) _animate = false;
}

}  // namespace carpool
