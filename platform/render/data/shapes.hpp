#pragma once
// Simple solid shapes made at start-up as mesh data (no GPU), and merging of parts into
// one mesh with one sub-mesh per material, so content builds its models in code and the
// renderer draws each material of a model in one batch.
//
// Every shape is centred on the origin with one sub-mesh, per-vertex normals pointing
// out of the solid and triangles counter-clockwise seen from outside (the cross product
// of a triangle's first two edges points out). Sizes are full extents; `segments` counts
// the steps around a curve (or, for a rounded box, along each rounded edge) and is raised
// to the least that makes the shape.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/data/mesh.hpp"

namespace platform::shapes {

// A box of `size` whose edges and corners are rounded with `radius` (clamped to half the
// smallest side; 0 gives sharp edges), `segments` steps across each rounded edge.
Mesh roundedBox(glm::vec3 size, float radius, int segments);
// An upright cylinder (along y) with flat caps; at least 3 segments around. Few
// segments make a prism: 3 a triangle, 4 a square, 6 a hexagon.
Mesh cylinder(float radius, float height, int segments);
// An upright capsule (along y); `height` is the whole length from tip to tip, at least
// twice the radius. At least 4 segments around, and `rings` steps from each tip to the
// widest part (0: a quarter of the segments around, at least one).
Mesh capsule(float radius, float height, int segments, int rings = 0);
// A sphere with `segments` steps around and `rings` from each pole to the equator (0: a
// quarter of the segments around, at least one; so half as many steps from pole to pole).
Mesh sphere(float radius, int segments, int rings = 0);
// A flat rectangle in the x-z plane facing up (+y): size.x along x, size.y along z;
// uv (0, 0) at the corner of least x and z.
Mesh quad(glm::vec2 size);
// An upright prism (along y) over a closed outline in the x-z plane (x, z pairs, in
// counter-clockwise order seen from above, i.e. from +y). The caps are fans from the
// origin, so every point of the outline must see the origin (a star, a polygon around it).
Mesh prism(const std::vector<glm::vec2>& outline, float height);

// Appends `part`, moved by `transform`, to sub-mesh `subMesh` of `into` (created, empty
// ones before it too, when missing). Normals follow the transform (scaled and mirrored
// ones too), and a mirroring transform keeps the triangles facing out.
void append(Mesh& into, const Mesh& part, const glm::mat4& transform, std::uint32_t subMesh);

// The least and greatest corner of a mesh's vertices ((0,0,0) twice when it has none).
struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
};
Bounds bounds(const Mesh& mesh);

}  // namespace platform::shapes
