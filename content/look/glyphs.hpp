#pragma once
// The characters of the board's world labels (passenger counts, tube counts, "LVL n"),
// built as flat seven-segment shapes lying in the x-z plane and read from above: one
// character is kGlyphWidth by 1 unit (x by z), its centre at the origin.

#include <optional>
#include <string>

#include "platform/render/data/mesh.hpp"

namespace carpool::look {

inline constexpr float kGlyphWidth = 0.6f;
// Between the centres of neighbouring characters.
inline constexpr float kGlyphAdvance = 0.8f;

// The characters there are glyphs for: digits, 'L' and 'V'. A space has no glyph but
// takes its place.
inline constexpr const char* kGlyphCharacters = "0123456789LV";

// "glyph_7"; none for a character without a glyph.
std::optional<std::string> glyphMeshName(char c);
// The glyph of one of kGlyphCharacters; an empty mesh for any other.
platform::Mesh glyphModel(char c);

}  // namespace carpool::look
