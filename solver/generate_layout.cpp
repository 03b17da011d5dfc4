#include "solver/generate_layout.hpp"

#include <algorithm>
#include <array>
#include <functional>

#include "board/exit_reach.hpp"

namespace carpool::solver {

namespace {

using Cell = LevelSketch::Cell;

struct Grid {
    LevelSketch& sketch;

    int mirror(int cell) const {
        const int x = cell % sketch.width;
        return cell - x + (sketch.width - 1 - x);
    }
    Cell& at(int cell) { return sketch.cells[static_cast<std::size_t>(cell)]; }
    // Puts `kind` on a cell and its mirror image; false when either is taken already.
    bool placePair(int cell, Cell kind) {
        const int other = mirror(cell);
        if (at(cell) != Cell::Car || at(other) != Cell::Car) return false;
        at(cell) = kind;
        at(other) = kind;
        return true;
    }
};

void cutCorners(Grid& grid, SeededRandom& random) {
    LevelSketch& s = grid.sketch;
    if (s.width < 5 || s.height < 5 || !random.chance(0.5)) return;
    grid.placePair(s.cellIndex(0, 0), Cell::Hole);
    if (s.width >= 7 && random.chance(0.5)) grid.placePair(s.cellIndex(1, 0), Cell::Hole);
    if (s.height >= 7 && random.chance(0.5)) grid.placePair(s.cellIndex(0, 1), Cell::Hole);
}

bool isMouth(const LevelSketch& s, int cell) {
    return std::any_of(s.tubes.begin(), s.tubes.end(),
                       [cell](const LevelSketch::Tube& t) { return t.mouth == cell; });
}

// Cells below the exit row on the left half and the middle column that still hold a car
// and are no tube's mouth, nor is their mirror image.
std::vector<int> leftCandidates(const Grid& grid) {
    const LevelSketch& s = grid.sketch;
    std::vector<int> cells;
    for (int y = 0; y + 1 < s.height; ++y) {
        for (int x = 0; x < (s.width + 1) / 2; ++x) {
            const int cell = s.cellIndex(x, y);
            if (s.cells[static_cast<std::size_t>(cell)] == Cell::Car && !isMouth(s, cell) &&
                !isMouth(s, grid.mirror(cell)))
                cells.push_back(cell);
        }
    }
    return cells;
}

// Places `count` cells of a kind in mirrored pairs, one alone on the middle column (or
// anywhere on a grid without one); returns how many it placed.
int placeMirrored(Grid& grid, int count, Cell kind, SeededRandom& random) {
    int placed = 0;
    std::vector<int> candidates = leftCandidates(grid);
    random.shuffle(std::span<int>(candidates));
    for (int cell : candidates) {
        const int left = count - placed;
        if (left == 0) break;
        if (grid.mirror(cell) == cell) {
            grid.at(cell) = kind;
            ++placed;
        } else if (left >= 2) {
            if (grid.placePair(cell, kind)) placed += 2;
        } else if (grid.sketch.width % 2 == 0) {
            grid.at(cell) = kind;
            ++placed;
        }
    }
    return placed;
}

// A tube faces the exit: its mouth is the cell above it, which holds a car or nothing.
// A tube on the cell, its mouth the cell above, holding a drawn number of cars.
void addTube(Grid& grid, int cell, SeededRandom& random) {
    LevelSketch& s = grid.sketch;
    grid.at(cell) = Cell::Tube;
    LevelSketch::Tube tube;
    tube.cell = cell;
    tube.mouth = cell + s.width;
    tube.cars.resize(static_cast<std::size_t>(random.between(kMinTubeCars, kMaxDrawnTubeCars)));
    s.tubes.push_back(std::move(tube));
}

bool placeTubes(Grid& grid, int count, SeededRandom& random) {
    LevelSketch& s = grid.sketch;
    std::vector<int> candidates = leftCandidates(grid);
    random.shuffle(std::span<int>(candidates));
    const auto usable = [&](int cell) {
        const int mouth = cell + s.width;
        return grid.at(cell) == Cell::Car && mouth / s.width < s.height &&
               (grid.at(mouth) == Cell::Car || grid.at(mouth) == Cell::Empty) &&
               std::none_of(s.tubes.begin(), s.tubes.end(),
                            [mouth](const LevelSketch::Tube& t) { return t.mouth == mouth; });
    };
    const auto add = [&](int cell) { addTube(grid, cell, random); };
    int placed = 0;
    for (int cell : candidates) {
        if (placed == count) break;
        const int other = grid.mirror(cell);
        if (!usable(cell)) continue;
        if (other != cell && count - placed >= 2 && usable(other)) {
            add(cell);
            add(other);
            placed += 2;
        } else if (other == cell || count - placed == 1) {
            add(cell);
            ++placed;
        }
    }
    // Decoding lists tubes in scan order; keep the sketch in the same order.
    std::sort(s.tubes.begin(), s.tubes.end(),
              [](const auto& a, const auto& b) { return a.cell < b.cell; });
    return placed == count;
}

void placeFreeCells(Grid& grid, SeededRandom& random) {
    const LevelSketch& s = grid.sketch;
    const int cars = static_cast<int>(std::count(s.cells.begin(), s.cells.end(), Cell::Car));
    // Up to a tenth of the cars' cells; never a mouth, where a tube would put a car out as
    // the level starts (the same as a car drawn there).
    placeMirrored(grid, random.below(cars / 10 + 1), Cell::Empty, random);
}

// Balanced colour counts over every car (grid and tubes), dealt at random; then each
// mirrored pair of grid cars is made one colour with an even chance, by swapping with
// another car so the counts stay.
bool colourCars(LevelSketch& s, int colourCount, SeededRandom& random) {
    std::vector<ColorType*> cars;
    for (std::size_t i = 0; i < s.cells.size(); ++i)
        if (s.cells[i] == Cell::Car) cars.push_back(&s.colours[i]);
    const std::size_t gridCars = cars.size();
    for (auto& tube : s.tubes)
        for (ColorType& c : tube.cars) cars.push_back(&c);
    if (static_cast<int>(cars.size()) < colourCount) return false;

    std::vector<ColorType> palette(kCarColors.begin(), kCarColors.end());
    random.shuffle(std::span<ColorType>(palette));
    std::vector<ColorType> dealt;
    for (std::size_t i = 0; i < cars.size(); ++i)
        dealt.push_back(palette[i % static_cast<std::size_t>(colourCount)]);
    random.shuffle(std::span<ColorType>(dealt));
    for (std::size_t i = 0; i < cars.size(); ++i) *cars[i] = dealt[i];

    Grid grid{s};
    std::vector<bool> paired(cars.size(), false);
    for (std::size_t i = 0; i < gridCars; ++i) {
        const int cell = static_cast<int>(cars[i] - s.colours.data());
        const int other = grid.mirror(cell);
        if (other <= cell || s.cells[static_cast<std::size_t>(other)] != Cell::Car ||
            !random.chance(0.5))
            continue;
        ColorType* theirs = &s.colours[static_cast<std::size_t>(other)];
        const auto otherCar =
            static_cast<std::size_t>(std::find(cars.begin(), cars.end(), theirs) - cars.begin());
        // Swap with a car of this colour outside the pairs made so far.
        for (std::size_t j = 0; j < cars.size() && *theirs != *cars[i]; ++j)
            if (j != i && j != otherCar && !paired[j] && *cars[j] == *cars[i])
                std::swap(*cars[j], *theirs);
        if (*theirs == *cars[i]) paired[i] = paired[otherCar] = true;
    }
    return true;
}

// Puts `count` cells of a kind on a shape's cars below the exit row, in pairs mirrored
// about the middle column where the mirror image is a car too (a symmetric picture stays
// symmetric), one by one elsewhere. `fits` says whether a car's cell may take one.
template <typename Fits>
int placeOnShape(Grid& grid, int count, SeededRandom& random, Fits fits,
                 const std::function<void(int)>& put) {
    const LevelSketch& s = grid.sketch;
    std::vector<int> cells;
    for (int y = 0; y + 1 < s.height; ++y)
        for (int x = 0; x < s.width; ++x)
            if (fits(s.cellIndex(x, y))) cells.push_back(s.cellIndex(x, y));
    random.shuffle(std::span<int>(cells));
    int placed = 0;
    for (int cell : cells) {
        if (placed == count) break;
        if (!fits(cell)) continue;
        put(cell);
        ++placed;
        const int other = grid.mirror(cell);
        if (placed < count && other != cell && fits(other)) {
            put(other);
            ++placed;
        }
    }
    return placed;
}

std::optional<LevelSketch> drawShapedLayout(const LayoutRequest& request, SeededRandom& random) {
    const LevelShape& shape = *request.shape;
    LevelSketch s;
    s.width = shape.width;
    s.height = shape.height;
    s.cells = shape.cells;
    s.colours.assign(s.cells.size(), ColorType::Null);
    Grid grid{s};
    const auto tubeOn = [&](int cell) { addTube(grid, cell, random); };
    for (int cell = 0; cell < static_cast<int>(s.cells.size()); ++cell)
        if (s.cells[static_cast<std::size_t>(cell)] == Cell::Tube) {
            s.cells[static_cast<std::size_t>(cell)] = Cell::Car;  // addTube marks it again
            tubeOn(cell);
        }
    const auto freeCar = [&](int cell) { return grid.at(cell) == Cell::Car && !isMouth(s, cell); };
    const auto tubeFits = [&](int cell) {
        const int mouth = cell + s.width;
        return freeCar(cell) && (grid.at(mouth) == Cell::Car || grid.at(mouth) == Cell::Empty) &&
               !isMouth(s, mouth);
    };
    if (placeOnShape(grid, request.tubes, random, tubeFits, tubeOn) != request.tubes)
        return std::nullopt;
    std::sort(s.tubes.begin(), s.tubes.end(),
              [](const auto& a, const auto& b) { return a.cell < b.cell; });
    const auto put = [&grid](Cell kind) {
        return [&grid, kind](int cell) { grid.at(cell) = kind; };
    };
    if (placeOnShape(grid, request.blocks, random, freeCar, put(Cell::Block)) != request.blocks)
        return std::nullopt;
    const int cars = static_cast<int>(std::count(s.cells.begin(), s.cells.end(), Cell::Car));
    placeOnShape(grid, random.below(cars / 10 + 1), random, freeCar, put(Cell::Empty));
    if (!colourCars(s, request.colours, random)) return std::nullopt;
    SeededRandom check(0);
    if (leavingOrder(s, 1.0, check).empty()) return std::nullopt;
    return s;
}

}  // namespace

std::optional<LevelSketch> drawLayout(const LayoutRequest& request, SeededRandom& random) {
    if (request.shape != nullptr) return drawShapedLayout(request, random);
    LevelSketch s;
    s.width = request.width;
    s.height = request.height;
    const auto cells = static_cast<std::size_t>(s.width) * static_cast<std::size_t>(s.height);
    s.cells.assign(cells, Cell::Car);
    s.colours.assign(cells, ColorType::Null);
    Grid grid{s};
    cutCorners(grid, random);
    if (!placeTubes(grid, request.tubes, random)) return std::nullopt;
    if (placeMirrored(grid, request.blocks, Cell::Block, random) != request.blocks)
        return std::nullopt;
    placeFreeCells(grid, random);
    if (!colourCars(s, request.colours, random)) return std::nullopt;
    SeededRandom check(0);
    if (leavingOrder(s, 1.0, check).empty()) return std::nullopt;
    return s;
}

std::vector<ColorType> leavingOrder(const LevelSketch& s, double wander, SeededRandom& random) {
    std::vector<PathCell> path(s.cells.size());
    std::vector<ColorType> car(s.cells.size(), ColorType::Null);
    for (std::size_t i = 0; i < s.cells.size(); ++i) {
        path[i] = s.cells[i] == Cell::Hole    ? PathCell::Hole
                  : s.cells[i] == Cell::Empty ? PathCell::Open
                                              : PathCell::Taken;
        if (s.cells[i] == Cell::Car) car[i] = s.colours[i];
    }
    std::vector<std::size_t> out(s.tubes.size(), 0);
    const auto release = [&] {
        for (std::size_t t = 0; t < s.tubes.size(); ++t) {
            const auto mouth = static_cast<std::size_t>(s.tubes[t].mouth);
            if (out[t] < s.tubes[t].cars.size() && path[mouth] == PathCell::Open) {
                path[mouth] = PathCell::Taken;
                car[mouth] = s.tubes[t].cars[out[t]++];
            }
        }
    };
    std::size_t total = 0;
    for (std::size_t i = 0; i < s.cells.size(); ++i) total += s.cells[i] == Cell::Car ? 1 : 0;
    for (const auto& tube : s.tubes) total += tube.cars.size();

    ExitReach reach;
    std::vector<ColorType> order;
    std::vector<int> leaving;
    release();
    while (order.size() < total) {
        reach.findReach({s.width, s.height, path});
        leaving.clear();
        for (std::size_t i = 0; i < s.cells.size(); ++i) {
            const int cell = static_cast<int>(i);
            if (car[i] != ColorType::Null && reach.canLeave(cell % s.width, cell / s.width))
                leaving.push_back(cell);
        }
        if (leaving.empty()) return {};
        int pick =
            leaving[static_cast<std::size_t>(random.below(static_cast<int>(leaving.size())))];
        if (!random.chance(wander)) {
            // The nearest the exit row; the scan order makes it the highest row's last.
            const int top = *std::max_element(leaving.begin(), leaving.end(), [&](int a, int b) {
                return a / s.width < b / s.width;
            });
            std::vector<int> row;
            for (int c : leaving)
                if (c / s.width == top / s.width) row.push_back(c);
            pick = row[static_cast<std::size_t>(random.below(static_cast<int>(row.size())))];
        }
        const auto i = static_cast<std::size_t>(pick);
        order.push_back(car[i]);
        car[i] = ColorType::Null;
        path[i] = PathCell::Open;
        release();
    }
    return order;
}

}  // namespace carpool::solver
