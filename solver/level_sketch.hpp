#pragma once
// A level as the generator draws it before it is an asset: the bottom grid, each tube's
// mouth and cars, and the passenger columns. It is painted into the two images a designer
// draws (one pixel per cell, in the palette's colours), which are decoded as `carpool-tool
// new` decodes them; only the tube entries are filled in afterwards, as a designer does.

#include <string>
#include <vector>

#include "board/level_scriptable.hpp"
#include "board/types.hpp"
#include "platform/image/pixel_image.hpp"

namespace carpool::solver {

struct LevelSketch {
    enum class Cell : std::uint8_t { Hole, Empty, Car, Block, Tube };
    struct Tube {
        int cell = 0;                 // [y * width + x]
        int mouth = 0;                // the cell its cars come out at
        std::vector<ColorType> cars;  // the first comes out first
    };

    int width = 0;
    int height = 0;                  // row height - 1 is the exit row
    std::vector<Cell> cells;         // [y * width + x]
    std::vector<ColorType> colours;  // per cell: the car's colour on a Car cell
    std::vector<Tube> tubes;
    std::vector<std::vector<ColorType>> columns;  // passengers per column, front first
    Design design = Design::Car;

    int cellIndex(int x, int y) const { return y * width + x; }
};

// The bottom image: one pixel per cell; holes in a colour outside the palette, so a hole
// on an edge does not shrink the area read.
platform::PixelImage paintBottom(const LevelSketch& sketch);
// The top image: one column of pixels per passenger column, the front on the bottom row;
// a shorter column is topped up with transparent pixels.
platform::PixelImage paintTop(const LevelSketch& sketch);

// Fills the tube entries decoding added with the sketch's mouths and cars. An error when
// the entries and the sketch's tubes do not match one to one.
std::string fillTubes(const LevelSketch& sketch, LevelScriptable& level);

// The asset the two images decode to with the default palette (LevelScriptable::GetLevel,
// as `new` runs it), the tubes filled in.
LevelScriptable decodeSketch(const LevelSketch& sketch);

}  // namespace carpool::solver
