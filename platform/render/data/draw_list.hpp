#pragma once
// What one frame draws of the 3D scene, gathered without a GPU: the main camera's view,
// the light, and every visible mesh as instances grouped into batches (one draw call
// each), with the outline hulls, the shadows under objects, the particles in the air and
// the text labels that stand in the world. Meshes that differ only in colour share a
// batch: the colour travels with each instance. A mesh small on the screen is listed as
// the coarser mesh the library names for it, and an outline hull as the mesh's shell
// (MeshDetail).
//
// Drawing order, which the lists follow: solid meshes without an outline; the shadows; the
// outline hulls, widest first, over what lies behind them and hidden by what is nearer
// (a passenger or an icon in front of an outlined car hides its line); the outlined
// meshes over their hulls (so a hull shows only around its mesh, and a narrower outline
// inside a wider one); see-through meshes far to near; particles; world labels. The
// canvases come after. (With a stencil the renderer draws the outlined meshes before
// the shadows and hulls and keeps the hulls off their pixels: the same picture.)

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/data/particle_effect.hpp"

namespace platform {

class Canvas;
class Engine;
class TextLabel;
struct Mesh;

struct MeshInstance {
    glm::mat4 model{1.0f};
    glm::vec4 color{1.0f};
    float outlineWidth = 0.0f;  // pixels; outline hulls only
};

// Instances of one sub-mesh with one texture.
struct MeshBatch {
    const Mesh* mesh = nullptr;
    std::string meshName;
    int subMesh = -1;  // -1: every triangle of the mesh (an outline hull)
    std::string texture;
    // The instances' transforms mirror the mesh (turning its faces inside out on screen).
    bool mirrored = false;
    std::vector<MeshInstance> instances;
};

// A shadow on the ground: its centre and the half extents along its two axes.
struct ShadowInstance {
    glm::vec3 center{0.0f};
    glm::vec3 halfX{0.5f, 0.0f, 0.0f};
    glm::vec3 halfZ{0.0f, 0.0f, 0.5f};
    float opacity = 0.0f;
};

// A label outside any canvas: it faces the camera, centred on its object; one unit of its
// font size is kWorldLabelUnit world units times its object's scale.
struct WorldLabel {
    const TextLabel* label = nullptr;
    glm::vec3 position{0.0f};
    float unitsPerPoint = 0.0f;
};
inline constexpr float kWorldLabelUnit = 0.01f;

// Outline widths are given for a screen this many pixels high.
inline constexpr float kOutlineReferenceHeight = 1280.0f;

struct SceneDrawList {
    bool hasCamera = false;
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 cameraRight{1.0f, 0.0f, 0.0f};
    glm::vec3 cameraUp{0.0f, 1.0f, 0.0f};
    glm::vec3 cameraForward{0.0f, 0.0f, 1.0f};
    glm::vec3 cameraPosition{0.0f};
    bool orthographic = false;
    glm::vec4 background{0.55f, 0.75f, 0.9f, 1.0f};
    // Towards the light, in the world.
    glm::vec3 toLight{0.0f, 1.0f, 0.0f};
    glm::vec3 lightColor{1.0f};
    float ambient = 0.45f;

    std::vector<MeshBatch> solid;
    std::vector<ShadowInstance> shadows;
    std::vector<MeshBatch> outlines;
    std::vector<MeshBatch> outlined;
    std::vector<MeshBatch> seeThrough;
    std::vector<Particle> particles;
    std::vector<WorldLabel> labels;
    // Canvases that are not inside another, by sort order (stable among equals).
    std::vector<const Canvas*> canvases;
};

// The frame as seen on a viewport of that many pixels. Without a camera only the canvases
// are listed.
SceneDrawList collectScene(Engine& engine, glm::ivec2 viewport);

}  // namespace platform
