#pragma once
// Scales a UI canvas with the screen from a 720 × 1280 reference: screens as tall as 1:2
// or taller fit the reference width, wider ones the reference height.

#include "platform/core/component.hpp"

namespace carpool {

class CanvasModifier : public platform::Component {
  public:
    void Init();
    void SetCanvasScaling();

  protected:
    void onCreate() override { Init(); }
    void onStart() override { Init(); }
};

}  // namespace carpool
