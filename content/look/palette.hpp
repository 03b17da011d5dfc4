#pragma once
// The colours of the board's look: each car colour as the level's palette gives it (with
// the darker shade of its outline), and the fixed materials of everything else. Parts
// that share a colour share a material name, so the renderer draws them in one batch.

#include <array>
#include <string>

#include <glm/glm.hpp>

#include "board/types.hpp"
#include "platform/render/data/render_components.hpp"

namespace carpool::look {

inline constexpr std::array<ColorType, 9> kCarColours{
    ColorType::Red,    ColorType::Orange, ColorType::Yellow, ColorType::Lime,  ColorType::Blue,
    ColorType::Purple, ColorType::Pink,   ColorType::Grey,   ColorType::Brown,
};

// The colour of the level being played (GameManager::GetColor), opaque; a plain grey when
// no level is loaded.
glm::vec4 paintColour(ColorType colour);
// The car's outline: the paint a good deal darker, so it shows on the ground and on
// other cars alike.
glm::vec4 outlineColour(ColorType colour);
// "paint_Red" in the colour of the level.
platform::Material paint(ColorType colour);

// Everything that is not painted in a car colour.
enum class Fixed {
    Trim,        // tyres, bases, dark details
    Glass,       // car windows
    Tile,        // bottom ground tiles
    GridLine,    // their grid marking
    TopTile,     // the places of the passenger columns
    Asphalt,     // the road
    Bay,         // parking bays
    RoadPaint,   // lines on road and bays
    Frame,       // frame edges
    FrameFloor,  // frame floors
    Block,       // obstacles
    BlockStripes,
    Tube,  // tube bodies
    TubeMouth,
    LockPlate,  // a locked slot's cover
    Lock,
    Cue,     // the next slot and front passenger markers
    Symbol,  // colour-blind symbols
    SymbolBacking,
    EmojiFace,
    EmojiFeatures,
};
platform::Material material(Fixed what);

// A tube's shot: warm, so it shows on the grey ground and the tube alike.
inline constexpr glm::vec4 kShotFlash{1.0f, 0.78f, 0.25f, 1.0f};

}  // namespace carpool::look
