#pragma once
// Draws the engine's frame with OpenGL ES 3.0 (WebGL2 on the web) from the render and UI
// data components, through the main Camera: the lit meshes of the MeshLibrary with their
// materials, outlines, shadows and particles, labels standing in the world, then every
// canvas by sort order. Meshes are drawn instanced, one call per sub-mesh and texture
// (collectScene groups them), and the quads of the UI in one call per texture run. It
// reads the scene and never changes it.

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

namespace platform {

class Engine;
class GlMeshCache;
class GlMultisampleTarget;
class GlProgram;
class GlTextures;
struct MeshBatch;
struct QuadBatch;
struct SceneDrawList;

// Figures of the last frame drawn.
struct FrameStats {
    int drawCalls = 0;
    std::int64_t triangles = 0;
    int meshInstances = 0;  // outline hulls included
    int quads = 0;
};

class GlRenderer {
  public:
    // Needs a current GLES 3.0 context; `ok()` tells whether the shaders built.
    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    bool ok() const { return ok_; }
    // Draws frames with up to this many samples per pixel where the context can (edges
    // smoothed); 0 draws straight into the bound framebuffer.
    void setSamples(int samples);
    // Samples per pixel frames are drawn with.
    int samples() const;
    void draw(Engine& engine, int width, int height);
    // RGBA8 pixels of the last frame, bottom row first.
    std::vector<std::uint8_t> readPixels(int width, int height) const;
    const FrameStats& lastFrame() const { return stats_; }
    // Meshes uploaded so far: one per mesh and revision.
    int meshUploads() const;

    // The background where no camera draws the world.
    glm::vec4 clearColor{0.55f, 0.75f, 0.9f, 1.0f};

  private:
    struct QuadRange;

    void drawFrame(Engine& engine, int width, int height);
    // Lit meshes, or outline hulls with the hull program already in use.
    void drawMeshes(const std::vector<MeshBatch>& batches, std::size_t& firstInstance,
                    Engine& engine, bool hulls = false);
    void drawQuads(const std::vector<QuadRange>& ranges, const glm::mat4& transform,
                   const GlProgram& program);

    bool ok_ = false;
    std::unique_ptr<GlProgram> meshProgram_, texturedMeshProgram_, hullProgram_, quadProgram_,
        softDiscProgram_;
    const GlProgram* meshProgramInUse_ = nullptr;
    unsigned instanceBuffer_ = 0;
    unsigned quadArray_ = 0, quadBuffer_ = 0, quadIndexBuffer_ = 0;
    std::unique_ptr<GlMeshCache> meshes_;
    std::unique_ptr<GlTextures> textures_;
    std::unique_ptr<GlMultisampleTarget> multisampled_;
    FrameStats stats_;
};

}  // namespace platform
