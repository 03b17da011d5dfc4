#pragma once
// Where a perspective camera of a given orientation and field of view stands so that a
// set of world points is seen inside a part of the screen, as near as it can be: the
// points as large as they can be shown there, centred in it.

#include <span>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {

// A part of the screen in normalised device coordinates: x from -1 (left) to 1 (right),
// y from -1 (bottom) to 1 (top). It must hold the screen's centre.
struct ScreenRegion {
    glm::vec2 min{-1.0f};
    glm::vec2 max{1.0f};
};

// The camera position for a camera turned by `rotation` (looking along its +z, +x to the
// screen's right), with the vertical field of view `verticalFov` in degrees and the
// screen aspect (width ÷ height), at which every point lies inside `region`, touching
// its edges along the tighter of the two screen axes. Null points give the origin.
glm::vec3 fitView(std::span<const glm::vec3> points, glm::quat rotation, float verticalFov,
                  float aspect, ScreenRegion region);

}  // namespace platform
