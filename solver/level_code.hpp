#pragma once
// A level shared as a short code, such as "4NMJ-8820-TSH5": the generator's inputs
// packed into bits, followed by a 20-bit checksum, written in Crockford's base 32
// ("0-9A-Z" without I, L, O, U) and shown in groups of four letters. The same inputs make
// the same level on every machine, so the code is the level.
//
// The bits, first to last: the format (2 bits, 0 here; a reader refuses the others as
// made by a newer game), whether the grid is a shape, then the shape's id (16 bits, see
// shapeCodeId) or the grid's width and height (5 bits each), colours and band (4 bits
// each), the seed in the narrowest of a few widths that holds it, and a mask of what
// differs from the defaults (tubes, blocks, slots, the stick-figure look and, behind one
// more bit, columns, attempts and states) with only those values following. Zero bits
// pad the whole to a letter; the last four letters are a CRC-20 of all before them, its
// register started at 0xCA7B0 and the result xor 0x5EED5.
//
// The checksum's polynomial is (x + 1) times a primitive one of degree 19, so it catches
// every change within 20 bits in a row (any change to at most four neighbouring letters),
// every change of an odd number of bits and every two-bit change; and for codes of up to
// 80 letters no two single-letter changes leave the same remainder, so it catches any one
// or two letters mistyped anywhere (two letters swapped included). Other random changes
// pass it about once in a million, and must then still read as valid inputs. Reading forgives case,
// dashes and the letters I, L and O (read as 1, 1 and 0) and refuses anything else with one line.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "solver/level_generator.hpp"

namespace carpool::solver {

// The id a shape travels by: a 16-bit hash of its name. Shapes shipped together must not
// share one (a test checks the shipped ones); a code's id is looked up among the names.
std::uint16_t shapeCodeId(std::string_view name);

// The code of the options, in groups of four letters joined by dashes. The options must
// have passed checkGenerateOptions; a shape is written by its id.
std::string levelCode(const GenerateOptions& options);

struct LevelCodeRead {
    std::optional<GenerateOptions> options;  // without the shape itself: see `shape`
    std::string shape;                       // the shape's name; empty for a filled grid
    std::string error;                       // one line, when there are no options
};

// Reads a code back into the options it was made from; a shape's id is looked up among
// `shapes` (shapeNames of the shapes folder). The shape itself is for the caller to read
// (readShape) and set on the options.
LevelCodeRead readLevelCode(std::string_view code, const std::vector<std::string>& shapes);

}  // namespace carpool::solver
