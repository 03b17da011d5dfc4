#pragma once
// The full-screen fade image of every scene: each scene opens by fading in from black,
// and scene changes fade to black first. It catches taps while it runs.

#include <functional>

#include <glm/vec4.hpp>

#include "platform/core/component.hpp"
#include "platform/ui/ui_components.hpp"

namespace carpool {

class FadeScript : public platform::Component {
  public:
    static FadeScript* fadeScript;

    platform::Image* image = nullptr;  // found on the same object
    std::function<void()> action;
    glm::vec4 colorFrom{0.0f};
    glm::vec4 colorTo{0.0f};
    bool animate = false;
    float time = 0.0f;

    // Restarts the current scene's fade in the given direction; `action` becomes the only
    // end callback. In a scene without a fade image the action runs at once.
    static void StartFade(bool fadeToBlack, std::function<void()> action);

  protected:
    void onCreate() override;
    void onLateUpdate() override;

  private:
    void Start(bool fadeToBlack, std::function<void()> action);
};

}  // namespace carpool
