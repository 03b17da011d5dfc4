#pragma once
// Fades an image in from transparent black to its authored colour each time it is
// shown, over the settings' imageFadeInTime of real time.

#include <glm/vec4.hpp>

#include "platform/core/component.hpp"
#include "platform/ui/ui_components.hpp"

namespace carpool {

class ImageFadeIn : public platform::Component {
  public:
    platform::Image* _image = nullptr;
    glm::vec4 _imageColor{1.0f};
    glm::vec4 _startColor{0.0f};
    bool _animate = false;
    float _time = 0.0f;

  protected:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onLateUpdate() override;
};

}  // namespace carpool
