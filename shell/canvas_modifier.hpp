#pragma once
// Scales a UI canvas with the screen from a 720 × 1280 reference: screens as tall as 1:2
// or taller fit the reference width, wider ones the reference height. The choice is made
// again whenever the screen changes its size (a resized window, a phone turned).

#include <glm/vec2.hpp>

#include "platform/core/component.hpp"

namespace carpool {

class CanvasModifier : public platform::Component {
  public:
    void Init();
    void SetCanvasScaling();

  protected:
    void onCreate() override { Init(); }
    void onStart() override { Init(); }
    void onUpdate() override;

  private:
    // The screen size the match was last chosen for; none yet while no camera decided it.
    glm::ivec2 fittedScreen_{0};
};

}  // namespace carpool
