#include "content/look/palette.hpp"

#include "board/game_manager.hpp"

namespace carpool::look {

namespace {

struct FixedMaterial {
    const char* name;
    glm::vec4 colour;
};

// Indexed by Fixed.
constexpr FixedMaterial kFixed[] = {
    {"trim", {0.16f, 0.17f, 0.20f, 1.0f}},
    {"glass", {0.62f, 0.80f, 0.92f, 1.0f}},
    {"tile", {0.88f, 0.90f, 0.93f, 1.0f}},
    {"grid_line", {0.70f, 0.74f, 0.80f, 1.0f}},
    {"top_tile", {0.80f, 0.84f, 0.90f, 1.0f}},
    {"asphalt", {0.26f, 0.28f, 0.32f, 1.0f}},
    {"bay", {0.70f, 0.74f, 0.80f, 1.0f}},
    {"road_paint", {0.96f, 0.96f, 0.92f, 1.0f}},
    {"frame", {0.42f, 0.50f, 0.62f, 1.0f}},
    {"frame_floor", {0.62f, 0.70f, 0.80f, 1.0f}},
    // Dark as the black of its pixel in a level's picture, far from a grey car's paint.
    {"block", {0.22f, 0.23f, 0.26f, 1.0f}},
    {"block_stripes", {0.98f, 0.74f, 0.16f, 1.0f}},
    {"tube", {0.26f, 0.46f, 0.66f, 1.0f}},
    {"tube_mouth", {0.10f, 0.12f, 0.16f, 1.0f}},
    {"lock_plate", {0.20f, 0.22f, 0.26f, 1.0f}},
    {"lock", {0.98f, 0.78f, 0.22f, 1.0f}},
    {"cue", {1.0f, 1.0f, 1.0f, 1.0f}},
    {"symbol", {1.0f, 1.0f, 1.0f, 1.0f}},
    {"symbol_backing", {0.12f, 0.13f, 0.16f, 1.0f}},
    {"emoji_face", {1.0f, 0.84f, 0.20f, 1.0f}},
    {"emoji_features", {0.30f, 0.16f, 0.08f, 1.0f}},
};
// Checks the number of rows only, not their order: a new entry needs its row at the same position
// as in Fixed, and EmojiFeatures has to stay the last enumerator.
static_assert(std::size(kFixed) == static_cast<std::size_t>(Fixed::EmojiFeatures) + 1);

}  // namespace

glm::vec4 paintColour(ColorType colour) {
    // Without a level (a template built on its own) there is no palette: a plain grey.
    const GameManager* gm = GameManager::instance;
    if (!gm || !gm->currentLevel) return {0.6f, 0.6f, 0.6f, 1.0f};
    // The palette's own alpha is dropped and replaced by 1.
    return glm::vec4(glm::vec3(gm->GetColor(colour)), 1.0f);
}

glm::vec4 outlineColour(ColorType colour) {
    // Only red, green and blue are darkened; the grey used without a level goes from 0.6 to 0.27.
    return glm::vec4(glm::vec3(paintColour(colour)) * 0.45f, 1.0f);
}

platform::Material paint(ColorType colour) {
    // The name depends on the colour type alone, so "paint_Red" is the same in each level even
    // where its shade differs.
    return {"paint_" + std::string(colorTypeName(colour)), paintColour(colour), {}};
}

platform::Material material(Fixed what) {
    const FixedMaterial& m = kFixed[static_cast<std::size_t>(what)];
    return {m.name, m.colour, {}};
}

}  // namespace carpool::look
