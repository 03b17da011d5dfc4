#pragma once
// The renderer's GLSL ES 3.00 shaders (the same sources serve OpenGL ES 3 and WebGL2).
//  - mesh: lit meshes, one instance per object, with the instance's model matrix, normal
//    matrix and colour as vertex inputs; one directional light with ambient, lit at the
//    vertices; the textured variant multiplies in a texture at each pixel.
//  - hull: a mesh grown outwards on screen by its instance's outline width in pixels,
//    every vertex of a place moving alike (so hard edges do not crack), in one flat colour.
//  - quad: screen or world quads (UI, text, shadows, particles); see QuadVertex; the soft
//    disc variant draws quads that are all soft discs (shadows, particles).

#include <string>

namespace platform::shaders {

// Vertex inputs of meshes; instance inputs take several places (a mat4 takes four).
inline constexpr int kPosition = 0, kNormal = 1, kUv = 2, kHullNormal = 3;
inline constexpr int kModel = 4, kNormalMatrix = 8, kColor = 11, kWidth = 12;
// Vertex inputs of quads.
inline constexpr int kQuadPosition = 0, kQuadUv = 1, kQuadColor = 2, kQuadEdge = 3;

std::string meshVertex(bool textured);
extern const char* const kMeshFragment;
extern const char* const kTexturedMeshFragment;
extern const char* const kHullVertex;
extern const char* const kHullFragment;
extern const char* const kQuadVertex;
extern const char* const kQuadFragment;
extern const char* const kSoftDiscFragment;

}  // namespace platform::shaders
