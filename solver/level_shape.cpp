/*
 * Turns a shape's text into a grid of cells, or into a one-line error that names the place to
 * mend. A shape asked for by name is checked as a plain file name, read under a size cap and
 * handed to the parser, which gathers the picture lines, checks the size, fills the cells and then
 * tests the rules that need the whole grid. The first problem found ends the parse, so later
 * checks rely on the earlier ones having passed. Listing a folder is separate and parses nothing.
 */
#include "solver/level_shape.hpp"

#include <algorithm>
#include <system_error>

#include "platform/core/resources.hpp"
#include "platform/files/data_limits.hpp"
#include "platform/files/file_service.hpp"

namespace carpool::solver {

namespace {

using Cell = LevelSketch::Cell;

// A shape file is a picture of at most 24 lines of 24 characters and its comments.
constexpr std::size_t kMaxShapeFileBytes = 16 * 1024;

// Letters match in lower case only; a space or any other character gives no cell, which the parser
// reports as an error.
std::optional<Cell> cellOf(char c) {
    switch (c) {
        case 'o':
            return Cell::Car;
        case '.':
            return Cell::Hole;
        case '-':
            return Cell::Empty;
        case 'x':
            return Cell::Block;
        case 't':
            return Cell::Tube;
        default:
            return std::nullopt;
    }
}

// A cell holding a car counts as a way through because that car can leave first and free it.
bool passable(Cell c) {
    return c == Cell::Car || c == Cell::Empty;
}

std::string place(int x, int y, int height) {
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ") on line " +
           std::to_string(height - y) + " of the picture";
}

// The first car or free cell that cannot reach the exit row through cars and free cells.
std::string walledIn(const LevelShape& s) {
    std::vector<bool> reached(s.cells.size(), false);
    std::vector<int> stack;
    for (int x = 0; x < s.width; ++x) {
        const int cell = s.cellIndex(x, s.height - 1);
        if (passable(s.cells[static_cast<std::size_t>(cell)])) {
            reached[static_cast<std::size_t>(cell)] = true;
            stack.push_back(cell);
        }
    }
    while (!stack.empty()) {
        const int cell = stack.back();
        stack.pop_back();
        const int x = cell % s.width;
        const int y = cell / s.width;
        for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            const int nx = x + dx;
            const int ny = y + dy;
            // The bounds must be tested before the index is made: at width 5, x = 5 in row 0 would
            // give index 5, which is the cell (0, 1).
            if (nx < 0 || ny < 0 || nx >= s.width || ny >= s.height) continue;
            const auto next = static_cast<std::size_t>(s.cellIndex(nx, ny));
            if (reached[next] || !passable(s.cells[next])) continue;
            // Marked when pushed, not when popped, so a cell enters the stack at most once and the
            // loop ends.
            reached[next] = true;
            stack.push_back(static_cast<int>(next));
        }
    }
    // Scans from the top line down, so the cell reported is the first one met when reading the
    // picture.
    for (int y = s.height - 1; y >= 0; --y)
        for (int x = 0; x < s.width; ++x)
            if (passable(s.at(x, y)) && !reached[static_cast<std::size_t>(s.cellIndex(x, y))])
                return place(x, y, s.height) + " has no way to the exit row";
    return {};
}

}  // namespace

ShapeRead parseShape(std::string_view text, const std::string& name) {
    ShapeRead read;
    std::vector<std::string_view> rows;
    std::vector<int> lineNumbers;
    int lineNumber = 0;
    while (!text.empty()) {
        // Without a final newline, find gives npos and the minimum takes the rest of the text; the
        // same clamp below keeps the removal within it.
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        ++lineNumber;
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        rows.push_back(line);
        lineNumbers.push_back(lineNumber);
    }
    // The shape is stored only at the very end, so a result that carries an error never carries a
    // shape.
    const auto fail = [&read](int line, const std::string& problem) {
        read.error = "line " + std::to_string(line) + ": " + problem;
        return read;
    };
    if (rows.empty()) return fail(lineNumber, "no picture: a shape is lines of o . - x t");
    const int side = platform::limits::kMaxGridSide;
    const auto width = static_cast<int>(rows.front().size());
    const auto height = static_cast<int>(rows.size());
    // The line reported is the first one past the limit. Both sides are bounded before their
    // product sizes the cells.
    if (height > side)
        return fail(lineNumbers[static_cast<std::size_t>(side)],
                    "more than " + std::to_string(side) + " lines (the grid limit)");

    if (width > side)
        return fail(lineNumbers.front(),
                    "more than " + std::to_string(side) + " cells (the grid limit)");
    LevelShape shape;
    shape.name = name;
    shape.width = width;
    shape.height = height;
    shape.cells.assign(static_cast<std::size_t>(width * height), Cell::Hole);
    for (int row = 0; row < height; ++row) {
        const std::string_view line = rows[static_cast<std::size_t>(row)];
        const int at = lineNumbers[static_cast<std::size_t>(row)];
        if (static_cast<int>(line.size()) != width)
            return fail(at, std::to_string(line.size()) + " cells, the first line has " +
                                std::to_string(width));
        // Rows are stored bottom up: in a picture of 3 lines, row 0 becomes y = 2 and row 2
        // becomes y = 0.
        const int y = height - 1 - row;  // the top line is the exit row
        for (int x = 0; x < width; ++x) {
            const std::optional<Cell> cell = cellOf(line[static_cast<std::size_t>(x)]);
            if (!cell)
                return fail(at, std::string("'") + line[static_cast<std::size_t>(x)] +
                                    "' is no cell: o car, . hole, - free, x block, t tube");
            shape.cells[static_cast<std::size_t>(shape.cellIndex(x, y))] = *cell;
        }
    }
    if (width < 2 || height < 2)
        return fail(lineNumbers.front(), "a grid has at least 2 columns and 2 rows");
    for (int x = 0; x < width; ++x) {
        const Cell top = shape.at(x, height - 1);
        if (top == Cell::Hole)
            return fail(lineNumbers.front(),
                        "a hole in the exit row at column " + std::to_string(x) +
                            ": cars leave through every cell of it (draw - for a free cell)");
        if (top == Cell::Tube)
            return fail(lineNumbers.front(), "a tube in the exit row has no mouth above it");
    }
    // Stopping below the exit row keeps y + 1 inside the grid and misses no tube, since one in the
    // exit row was refused above.
    for (int y = 0; y + 1 < height; ++y)
        for (int x = 0; x < width; ++x)
            if (shape.at(x, y) == Cell::Tube && !passable(shape.at(x, y + 1)))
                return fail(lineNumbers[static_cast<std::size_t>(height - 1 - y)],
                            "the tube at " + place(x, y, height) +
                                " needs a car or a free cell above it, its mouth");
    if (std::none_of(shape.cells.begin(), shape.cells.end(), [](Cell c) { return c == Cell::Car; }))
        return fail(lineNumbers.front(), "no cars: draw them as o");
    // Tube mouths are passable cells, so this also proves that a car put out by a tube has a way
    // to the exit row.
    if (std::string problem = walledIn(shape); !problem.empty())
        return fail(lineNumbers.front(), problem);
    read.shape = std::move(shape);
    return read;
}

std::filesystem::path shapesFolder() {
    return platform::assets::path("levels/shapes");
}

std::vector<std::string> shapeNames(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    // With the error code, a folder that cannot be opened gives an empty list instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().extension() == ".txt") names.push_back(entry.path().stem().string());
    // Directory order is unspecified; sorting keeps the list the same between runs and systems.
    std::sort(names.begin(), names.end());
    return names;
}

ShapeRead readShape(const std::filesystem::path& folder, const std::string& name) {
    const std::filesystem::path file = folder / (name + ".txt");
    ShapeRead read;
    // A name is a file in the folder, never a path out of it.
    if (name.empty() || name.find_first_of("/\\") != std::string::npos || name.front() == '.') {
        read.error = "shape '" + name + "': a shape is named by its file in " + folder.string();
        return read;
    }
    const platform::files::ReadResult bytes = platform::files::readFile(file, kMaxShapeFileBytes);
    if (!bytes) {
        read.error = file.string() + ": " + bytes.problem;
        return read;
    }
    read = parseShape(bytes.bytes, name);
    if (!read.shape) read.error = file.string() + ": " + read.error;
    return read;
}

}  // namespace carpool::solver
