#pragma once
// The scene's light and the soft shadows under objects, as plain data for the renderer.
// One directional light with ambient lights every mesh; without one in the scene the
// renderer lights it from above, a little from the front and the left. Shadows are soft
// dark ovals on the ground under the objects that carry a BlobShadow (cars, passengers):
// they stay put on any screen and cost one draw call for all of them.

#include <glm/glm.hpp>

#include "platform/core/component.hpp"

namespace platform {

// Shines along its object's forward axis (+z).
class DirectionalLight : public Component {
  public:
    glm::vec3 color{1.0f};
    float intensity = 1.0f;
    // Light that reaches every face; a face turned to the light gets the rest of the way
    // to full brightness, so a colour shows as authored there.
    float ambient = 0.45f;
};

// A shadow on the ground under the object's position, turned with it about the vertical
// axis. It falls away from the light as far as the light makes a thing of casterHeight
// cast it (so a camera looking straight down sees it beside the object), and fades out as
// the object rises above the ground (a jump).
class BlobShadow : public Component {
  public:
    glm::vec2 size{0.9f, 0.9f};  // along the object's x and z, world units (times its scale)
    float opacity = 0.35f;
    float casterHeight = 0.5f;  // world units
    float groundHeight = 0.0f;  // world height of the ground it falls on
    float fadeHeight = 1.5f;    // height above the ground at which it has faded out
};

}  // namespace platform
