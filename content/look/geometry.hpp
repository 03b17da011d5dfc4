#pragma once
// Small helpers the look's models are built with, on top of the engine's shapes: where a
// part goes, flat bars between two points, rings and bent rails.

#include <glm/glm.hpp>

#include "platform/render/data/mesh.hpp"
#include "platform/render/data/shapes.hpp"

namespace carpool::look {

using platform::Mesh;

// Moved to `position`, turned `yaw` degrees about y (from +z towards +x), then `pitch`
// degrees about x and `roll` about z, and scaled.
glm::mat4 placed(glm::vec3 position, float yaw = 0.0f, glm::vec3 scale = glm::vec3(1.0f),
                 float pitch = 0.0f, float roll = 0.0f);

// A flat box of `width` and `thickness` from `from` to `to` in the x-z plane at height y
// (its top at y + thickness / 2), square ends reaching `width / 2` past each point.
Mesh bar(glm::vec2 from, glm::vec2 to, float width, float thickness, float y);

// A flat ring in the x-z plane, centred on the origin.
Mesh ring(float innerRadius, float outerRadius, float height, int segments);

// A rail of the given cross-section (width across, height up from y = 0) bent along an
// arc of the x-z plane: centre, radius, from one angle to the other in degrees (0 is +x,
// 90 is +z). Top and both sides, no floor or ends.
Mesh arcRail(glm::vec2 centre, float radius, float fromDegrees, float toDegrees, float width,
             float height, int segments);

// A copy of `part` placed by `transform`, in one sub-mesh.
Mesh moved(const Mesh& part, const glm::mat4& transform);

// Appends `part` placed by `transform` to sub-mesh `subMesh` (shapes::append).
inline void add(Mesh& into, const Mesh& part, const glm::mat4& transform,
                std::uint32_t subMesh = 0) {
    platform::shapes::append(into, part, transform, subMesh);
}

}  // namespace carpool::look
