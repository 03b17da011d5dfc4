#pragma once
// A picture a level's grid is cut to: a small text grid in assets/levels/shapes/NAME.txt,
// one character per cell, its top line the exit row. `o` is a car, `.` a hole (outside the
// picture), `-` a free cell, `x` a block and `t` a tube whose mouth is the cell above it.
// Lines starting with `#` are comments. The generator fills the cars' cells with colours.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "solver/level_sketch.hpp"

namespace carpool::solver {

struct LevelShape {
    std::string name;
    int width = 0;
    int height = 0;                        // row height - 1 is the exit row (the top line)
    std::vector<LevelSketch::Cell> cells;  // [y * width + x]; Car, Hole, Empty, Block, Tube

    int cellIndex(int x, int y) const { return y * width + x; }
    LevelSketch::Cell at(int x, int y) const {
        return cells[static_cast<std::size_t>(cellIndex(x, y))];
    }
};

struct ShapeRead {
    std::optional<LevelShape> shape;
    std::string error;  // "line 3: ..." when there is no shape
};

// Reads a shape's text. Refuses a grid that is ragged, empty or over the grid limit, an
// unknown character, a hole in the exit row, a tube without a car or free cell above it,
// a grid without cars, and a car or free cell with no way to the exit row through cars
// and free cells (blocks, tubes and holes stay put; such a car could never leave).
ShapeRead parseShape(std::string_view text, const std::string& name);

// The folder the shipped shapes live in.
std::filesystem::path shapesFolder();
// The names of the shapes in a folder (its NAME.txt files), sorted.
std::vector<std::string> shapeNames(const std::filesystem::path& folder);
// Reads NAME.txt from the folder; the error names the file.
ShapeRead readShape(const std::filesystem::path& folder, const std::string& name);

}  // namespace carpool::solver
