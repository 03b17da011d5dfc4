/*
 * Draws a small random board with its passenger columns and makes a level file of it the way a
 * designer would: two images are written and imported, the file is read back, a tube gets its
 * mouth and cars, and the result is validated. A drawing that walls in a car or has no cars is
 * dropped whole and another is drawn. The choices all come from the one SoakRandom passed in, so
 * adding, removing or moving a draw changes the level that a given random state leads to.
 */
#include "play/random_level.hpp"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <sstream>
#include <system_error>
#include <vector>

#include "board/level_asset_file.hpp"
#include "board/level_authoring.hpp"
#include "board/level_validation.hpp"
#include "platform/image/png.hpp"

namespace carpool::play {

namespace {

namespace fs = std::filesystem;

// Draws that break a rule (a car walled in) are thrown away; a few dozen always suffice.
constexpr int kMaxDraws = 200;

enum class Cell { Car, Empty, Block, Hole, Tube };

// The board is held row by row, with cells and carColors sharing one index. Read carColors only
// where the cell is a Car: a tube placed over a car leaves the old colour behind.
struct Drawing {
    int width = 0;
    int height = 0;  // row height − 1 is the exit row
    std::vector<Cell> cells;
    std::vector<ColorType> carColors;  // per cell, for cars
    std::optional<std::pair<int, int>> tube;
    // Holds a real cell only when tube is set; otherwise it stays 0, 0.
    std::pair<int, int> mouth;
    std::vector<ColorType> tubeCars;
    std::vector<std::vector<ColorType>> columns;  // front first

    // In a drawing 4 wide, cell (1, 2) has index 2 * 4 + 1 = 9. Nothing checks the range, so
    // callers must.
    std::size_t index(int x, int y) const { return static_cast<std::size_t>(y * width + x); }
    Cell& at(int x, int y) { return cells[index(x, y)]; }
    Cell at(int x, int y) const { return cells[index(x, y)]; }
};

bool passable(Cell cell) {
    return cell == Cell::Car || cell == Cell::Empty;
}

// Every car and the tube's mouth connect to the exit row through cells that cars can
// clear; blocks, holes and the tube never move.
bool everyCarCanLeave(const Drawing& d) {
    // Searches backwards from the exit row, so one pass answers for all cars. Cars count as
    // passable because those in front can leave first.
    std::vector<bool> reached(d.cells.size(), false);
    std::vector<std::pair<int, int>> open;
    for (int x = 0; x < d.width; ++x) {
        if (passable(d.at(x, d.height - 1))) {
            reached[d.index(x, d.height - 1)] = true;
            open.emplace_back(x, d.height - 1);
        }
    }
    while (!open.empty()) {
        // A copy, not a reference, because the entry is popped before x and y are used.
        const auto [x, y] = open.back();
        open.pop_back();
        const std::array<std::pair<int, int>, 4> steps{{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};
        for (const auto& [dx, dy] : steps) {
            const int nx = x + dx;
            const int ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= d.width || ny >= d.height) continue;
            const std::size_t i = d.index(nx, ny);
            if (reached[i] || !passable(d.at(nx, ny))) continue;
            // Marked when queued, not when visited, so that no cell enters the list twice.
            reached[i] = true;
            open.emplace_back(nx, ny);
        }
    }
    for (int y = 0; y < d.height; ++y)
        for (int x = 0; x < d.width; ++x)
            if (d.at(x, y) == Cell::Car && !reached[d.index(x, y)]) return false;
    return !d.tube || reached[d.index(d.mouth.first, d.mouth.second)];
}

// One attempt at a drawing; none when it breaks a rule, and the caller then draws again.
std::optional<Drawing> drawOnce(SoakRandom& random) {
    Drawing d;
    d.width = random.between(2, 5);
    d.height = random.between(2, 5);
    d.cells.assign(static_cast<std::size_t>(d.width * d.height), Cell::Empty);
    d.carColors.assign(d.cells.size(), ColorType::Null);
    std::vector<ColorType> palette(kCarColors.begin(), kCarColors.end());
    const int colorCount = random.between(1, 3);
    std::vector<ColorType> colors;
    for (int i = 0; i < colorCount; ++i) {
        const int pick = random.below(static_cast<int>(palette.size()));
        colors.push_back(palette[static_cast<std::size_t>(pick)]);
        // A picked colour leaves the palette, so the level's colours are distinct. kCarColors must
        // therefore hold at least as many colours as can be asked for.
        palette.erase(palette.begin() + pick);
    }
    auto anyColor = [&] { return colors[static_cast<std::size_t>(random.below(colorCount))]; };

    for (int y = 0; y < d.height; ++y) {
        for (int x = 0; x < d.width; ++x) {
            const int roll = random.below(100);
            // Of 100 rolls, 0 to 49 give a car, 50 to 74 an empty cell, 75 to 91 a block and 92 to
            // 99 a hole.
            Cell cell = roll < 50   ? Cell::Car
                        : roll < 75 ? Cell::Empty
                        : roll < 92 ? Cell::Block
                                    : Cell::Hole;
            // The exit row has no holes.
            if (cell == Cell::Hole && y == d.height - 1) cell = Cell::Empty;
            d.at(x, y) = cell;
            if (cell == Cell::Car) d.carColors[d.index(x, y)] = anyColor();
        }
    }
    if (random.chance(30)) {
        // A tube below the exit row, releasing into a neighbouring cell.
        const int x = random.below(d.width);
        const int y = random.below(std::max(1, d.height - 1));
        const std::array<std::pair<int, int>, 4> sides{{{0, 1}, {1, 0}, {-1, 0}, {0, -1}}};
        const auto [dx, dy] = sides[static_cast<std::size_t>(random.below(4))];
        const int mx = x + dx;
        const int my = y + dy;
        // When the mouth would fall outside the board the drawing simply goes on without a tube,
        // so fewer drawings have one than the chance above suggests.
        if (y < d.height - 1 && mx >= 0 && my >= 0 && mx < d.width && my < d.height) {
            // This may overwrite a car. Passengers are counted from the cells further down, so
            // none are dealt for the car that is gone.
            d.at(x, y) = Cell::Tube;
            // A block or hole at the mouth is cleared, while a car there stays and has to leave
            // before the mouth is free.
            if (!passable(d.at(mx, my))) d.at(mx, my) = Cell::Empty;
            d.tube = std::pair{x, y};
            d.mouth = {mx, my};
            const int inside = random.between(1, 3);
            for (int i = 0; i < inside; ++i) d.tubeCars.push_back(anyColor());
        }
    }
    // Checked only after the tube is placed, since the tube itself can close a car's way out.
    if (!everyCarCanLeave(d)) return std::nullopt;

    // Three passengers per car of each colour, dealt at random into the columns.
    std::vector<ColorType> passengers;
    for (int y = 0; y < d.height; ++y)
        for (int x = 0; x < d.width; ++x)
            if (d.at(x, y) == Cell::Car)
                passengers.insert(passengers.end(), 3, d.carColors[d.index(x, y)]);
    for (ColorType c : d.tubeCars) passengers.insert(passengers.end(), 3, c);
    // Also guards the shuffle below, where size() - 1 would wrap round to a huge index for an
    // empty list.
    if (passengers.empty()) return std::nullopt;
    // Shuffles from the back: each place swaps with itself or one before it, which is why the
    // bound is i + 1.
    for (std::size_t i = passengers.size() - 1; i > 0; --i)
        std::swap(passengers[i],
                  passengers[static_cast<std::size_t>(random.below(static_cast<int>(i) + 1))]);
    // Never more columns than passengers, so that none stays empty: one car brings 3 passengers
    // and allows at most 3 columns, two cars bring 6 and allow 4.
    const int columnCount = random.between(1, std::min(4, static_cast<int>(passengers.size())));
    d.columns.assign(static_cast<std::size_t>(columnCount), {});
    for (std::size_t i = 0; i < passengers.size(); ++i) {
        // The first ones give every column a front; the rest go anywhere.
        const std::size_t column =
            i < d.columns.size() ? i : static_cast<std::size_t>(random.below(columnCount));
        d.columns[column].push_back(passengers[i]);
    }
    return d;
}

// A colour far from every palette entry: a hole in the bottom image, an empty place on
// top of a shorter column.
constexpr glm::vec4 kNoCell{0.2f, 0.5f, 0.3f, 1.0f};

platform::PixelImage bottomImage(const Drawing& d, const LevelScriptable& palette) {
    platform::PixelImage image(d.width, d.height);
    for (int y = 0; y < d.height; ++y) {
        for (int x = 0; x < d.width; ++x) {
            glm::vec4 color = palette.empty;
            switch (d.at(x, y)) {
                case Cell::Car:
                    color = palette.carColor(d.carColors[d.index(x, y)]);
                    break;
                case Cell::Block:
                    color = palette.block;
                    break;
                case Cell::Hole:
                    color = kNoCell;
                    break;
                case Cell::Tube:
                    // The pixel marks only where the tube stands; its mouth and cars have no place
                    // in the image and are added to the level after the import.
                    color = palette.multi;
                    break;
                case Cell::Empty:
                    break;
            }
            image.setPixel(x, y, color);
        }
    }
    return image;
}

// One pixel a passenger, with the front of each column at y = 0. Columns of 3, 5 and 4 give an
// image 3 wide and 5 high, in which the first keeps two kNoCell pixels at its end and the last
// keeps one.
platform::PixelImage topImage(const Drawing& d, const LevelScriptable& palette) {
    std::size_t height = 0;
    for (const auto& column : d.columns) height = std::max(height, column.size());
    platform::PixelImage image(static_cast<int>(d.columns.size()), static_cast<int>(height),
                               kNoCell);
    for (std::size_t x = 0; x < d.columns.size(); ++x)
        for (std::size_t y = 0; y < d.columns[x].size(); ++y)
            image.setPixel(static_cast<int>(x), static_cast<int>(y),
                           palette.carColor(d.columns[x][y]));
    return image;
}

std::string problemsOf(const fs::path& file, const std::vector<LevelProblem>& problems) {
    std::string out = file.string() + ":";
    for (const LevelProblem& p : problems) out += " " + p.text() + ";";
    return out;
}

}  // namespace

// On failure only the error is set, without file or level, and files already written stay in the
// folder.
RandomLevel makeRandomLevel(SoakRandom& random, const fs::path& folder, const std::string& name) {
    RandomLevel made;
    std::optional<Drawing> drawing;
    for (int i = 0; i < kMaxDraws && !drawing; ++i) drawing = drawOnce(random);
    if (!drawing) {
        made.error = "no random level kept its rules in " + std::to_string(kMaxDraws) + " draws";
        return made;
    }
    // Used only for its default colours, which paint both images; the level returned is the one
    // read back from the file.
    const LevelScriptable palette;
    NewLevelOptions options;
    options.file = folder / (name + ".json");
    options.bottom = folder / (name + "_bottom.png");
    options.top = folder / (name + "_top.png");
    options.design = random.chance(50) ? Design::Car : Design::Stickman;
    options.replace = true;
    for (const auto& [file, image] : {std::pair{options.bottom, bottomImage(*drawing, palette)},
                                      std::pair{options.top, topImage(*drawing, palette)}}) {
        if (std::string problem = platform::writePng(file, image); !problem.empty()) {
            made.error = file.string() + ": " + problem;
            return made;
        }
    }
    std::ostringstream out;
    std::ostringstream err;
    // The messages are caught in strings, so that a failure's text can become the error; the
    // normal output is dropped.
    if (createLevelFile(options, out, err) != AuthoringResult::Done) {
        made.error = err.str();
        return made;
    }
    LevelAssetResult read = readLevelAsset(options.file);
    if (!read) {
        made.error = read.error;
        return made;
    }
    // What the designer fills in after `new`: the tube's mouth and the cars inside.
    for (LevelScriptable::Tube& tube : read.level->field_tube) {
        // A drawing has at most one tube, so whatever entries the import made get the same mouth
        // and cars.
        tube.insideX = drawing->mouth.first;
        tube.insideY = drawing->mouth.second;
        tube.color = drawing->tubeCars;
    }
    // Without a tube nothing was changed after reading, so the file already matches the level.
    // With one it is written before validation, so the file named in a validation error holds the
    // level that was checked.
    if (!read.level->field_tube.empty()) {
        if (std::string problem = writeLevelAsset(options.file, *read.level); !problem.empty()) {
            made.error = problem;
            return made;
        }
    }
    const std::vector<LevelProblem> problems = validateLevel(*read.level);
    if (!problems.empty()) {
        made.error = problemsOf(options.file, problems);
        return made;
    }
    made.file = options.file;
    // Moved out last, because the writing and the validation above still need the level.
    made.level = std::make_shared<LevelScriptable>(std::move(*read.level));
    return made;
}

// Rebuilds the image names from the file's stem, as a.json leads to a_bottom.png and a_top.png, so
// the suffixes must stay the same as in makeRandomLevel. A file that is missing or cannot be
// removed is passed over without an error.
void removeRandomLevel(const fs::path& file) {
    std::error_code ignored;
    const fs::path folder = file.parent_path();
    const std::string stem = file.stem().string();
    for (const fs::path& f : {file, folder / (stem + "_bottom.png"), folder / (stem + "_top.png")})
        fs::remove(f, ignored);
}

}  // namespace carpool::play
