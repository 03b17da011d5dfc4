#pragma once
// Draws the scene with OpenGL ES 3.0 (WebGL2 on the web) from the render and UI data
// components: every visible MeshRenderer as a lit box in its first material's colour
// (outlined when its Outline is on), seen through the main Camera, then every Image of
// every Canvas as a flat rectangle. It reads the scene and never changes it.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace platform {

class Engine;

class GlRenderer {
  public:
    // Needs a current GLES 3.0 context; `ok()` tells whether the shaders built.
    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    bool ok() const { return program_ != 0; }
    void draw(Engine& engine, int width, int height);
    // RGBA8 pixels of the last frame, bottom row first.
    std::vector<std::uint8_t> readPixels(int width, int height) const;

    glm::vec4 clearColor{0.55f, 0.75f, 0.9f, 1.0f};

  private:
    void drawBox(const glm::mat4& viewProjection, const glm::mat4& model, glm::vec4 color,
                 bool lit);
    void drawRect(glm::vec2 min, glm::vec2 max, glm::vec4 color, int width, int height);

    unsigned program_ = 0;
    unsigned boxVao_ = 0, boxVbo_ = 0;
    unsigned quadVao_ = 0, quadVbo_ = 0;
    int uMvp_ = -1, uModel_ = -1, uColor_ = -1, uLit_ = -1;
};

}  // namespace platform
