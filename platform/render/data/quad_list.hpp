#pragma once
// Flat quads the renderer draws over and into the scene, built without a GPU: the
// canvases' images and text labels in screen pixels, labels standing in the world, the
// shadows on the ground and the particles. Consecutive quads with one texture form one
// batch (one draw call); plain rectangles use a corner of the font's atlas that the
// renderer keeps white, so they share batches with text.

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/data/draw_list.hpp"

namespace platform {

class Canvas;
class TextLabel;

// How a quad's pixels are coloured (QuadVertex::edge): at or above 0, the texture is a
// distance field and the pixel is inside where the distance passes `edge` (0.5 is the
// glyph's outline, less is further out); kTextured multiplies colour and texture;
// kSoftDisc draws a disc that fades to its rim, from the quad's uv, without the texture;
// at or below kRounded, a rectangle in the colour whose corners are rounded by
// kRounded − edge pixels, smoothed over a pixel, from the quad's uv (0 to 1 across the
// whole rectangle, less where it is cut short), without the texture.
inline constexpr float kTextured = -1.0f;
inline constexpr float kSoftDisc = -2.0f;
inline constexpr float kRounded = -3.0f;

struct QuadVertex {
    glm::vec3 position{0.0f};
    glm::vec2 uv{0.0f};
    glm::vec4 color{1.0f};
    float edge = kTextured;
};

// Quads of one texture; each quad is 4 vertices, counter-clockwise.
struct QuadBatch {
    std::string texture;  // asset path of a PNG; empty: white
    std::vector<QuadVertex> vertices;
};

class QuadList {
  public:
    void add(const std::string& texture, const glm::vec3 (&corners)[4], glm::vec2 uvMin,
             glm::vec2 uvMax, glm::vec4 color, float edge);
    std::vector<QuadBatch> batches;
};

// The texture that plain rectangles use: the default font's atlas, or white without it.
// The renderer keeps the atlas's corner texel, at uv (0, 0), white.
std::string plainTexture();

// Every image and text label of a canvas, in screen pixels (origin bottom-left), parents
// before children. An image fills from its left edge to fillAmount of its width.
void appendCanvas(const Canvas& canvas, glm::vec2 screen, QuadList& out);
// A label in the world, facing the camera (whose right and up axes are given).
void appendWorldLabel(const WorldLabel& label, glm::vec3 right, glm::vec3 up, QuadList& out);
void appendShadowQuads(const std::vector<ShadowInstance>& shadows, QuadList& out);
void appendParticleQuads(const std::vector<Particle>& particles, glm::vec3 right, glm::vec3 up,
                         QuadList& out);

}  // namespace platform
