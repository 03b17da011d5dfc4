#pragma once
// A level shared as a short code: the generator's inputs (seed, grid or shape, colours,
// tubes, blocks, slots, band, columns, look and budget) packed into bytes, followed by a
// 32-bit checksum of them, written in Crockford's base 32 ("0-9A-Z" without I, L, O, U).
// The same inputs make the same level on every machine, so the code is the level. Reading
// is forgiving of case, dashes and the letters I, L and O (read as 1, 1 and 0) and refuses
// anything else: an unknown character, a wrong length, a checksum that does not match or
// values the generator would refuse. A shape travels by its name.

#include <optional>
#include <string>
#include <string_view>

#include "solver/level_generator.hpp"

namespace carpool::solver {

// The code of the options; a shape is written by its name.
std::string levelCode(const GenerateOptions& options);

struct LevelCodeRead {
    std::optional<GenerateOptions> options;  // without the shape itself: see `shape`
    std::string shape;                       // the shape's name; empty for a filled grid
    std::string error;                       // one line, when there are no options
};

// Reads a code back into the options it was made from. The shape (when the code names
// one) is for the caller to read (readShape) and set on the options.
LevelCodeRead readLevelCode(std::string_view code);

}  // namespace carpool::solver
