#pragma once
// Fits the main camera's vertical field of view to the screen: screens taller than the
// reference aspect (9:16) keep the reference's horizontal view and see more vertically;
// wider ones get the reference's vertical view.

#include "platform/core/component.hpp"
#include "platform/core/lifetime.hpp"
#include "platform/render/data/camera.hpp"

namespace carpool {

class FOVScaler : public platform::Component {
  public:
    platform::Camera* cam = nullptr;  // the main camera, found before the first frame
    bool isVirtualCamera = false;     // true turns the behaviour off
    bool updateInEditor = false;      // true refits every frame
    float defaultFOV = 35.98339f;     // horizontal degrees to keep
    float defaultAspect = 0.5625f;    // width ÷ height of the reference

    void FixFOVNormalCam();
    void FixFOVVirtualCam() {}

    // The vertical field of view, in degrees, for a screen of this aspect.
    float VerticalFOV(float aspect) const;

  protected:
    void onStart() override;
    void onUpdate() override;

  private:
    platform::Lifetime camLifetime_;
};

}  // namespace carpool
