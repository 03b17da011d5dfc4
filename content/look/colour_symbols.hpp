#pragma once
// The colour-blind symbols: one plain shape per car colour (circle, triangle, star, plus,
// square, diamond, heart, ring, two bars), flat in the x-z plane, read from above, about
// one unit across and centred on the origin.

#include <string>

#include "board/types.hpp"
#include "platform/render/data/mesh.hpp"

namespace carpool::look {

// "symbol_Red"; empty for a value that is not a car colour.
std::string symbolMeshName(ColorType colour);
// The symbol of a car colour; an empty mesh for any other value.
platform::Mesh symbolModel(ColorType colour);

}  // namespace carpool::look
