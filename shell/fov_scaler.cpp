/*
 * Turns a fixed horizontal field of view into a vertical one and writes it to the main camera at
 * start, or every frame with updateInEditor.
 */
#include "shell/fov_scaler.hpp"

#include <cmath>

#include <glm/trigonometric.hpp>

#include "platform/core/engine.hpp"

namespace carpool {

void FOVScaler::onStart() {
    cam = platform::Camera::main(engine());
    camLifetime_ = cam ? cam->lifetime() : platform::Lifetime{};
    if (!isVirtualCamera) FixFOVNormalCam();
}

void FOVScaler::onUpdate() {
    if (updateInEditor && !isVirtualCamera) FixFOVNormalCam();
}

float FOVScaler::VerticalFOV(float aspect) const {
    const float chosen = aspect <= defaultAspect ? aspect : defaultAspect;
    // Half-angle tangents scale with the sides of the view, so dividing by the aspect converts
    // horizontal to vertical. The defaults give about 60 degrees at 0.5625 and 66 at 0.5; 0.75 is
    // held at 60.
    return glm::degrees(2.0f * std::atan(std::tan(glm::radians(defaultFOV) / 2.0f) / chosen));
}

void FOVScaler::FixFOVNormalCam() {
    if (!cam || camLifetime_.expired()) return;
    const float aspect = platform::Camera::aspect(engine().screen());
    // A screen without width gives no view to fit.
    if (!(aspect > 0.0f)) return;
    cam->fieldOfView = VerticalFOV(aspect);
}

}  // namespace carpool
