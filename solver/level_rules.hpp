#pragma once
// A level as the rules model sees it: the grid cells, the tubes and their cars, the
// passenger columns and the slots as the game builds them from the level asset and the
// game scene's values, at one level number. Built once per level; the model's states
// only say what changed.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "board/level_scriptable.hpp"
#include "board/scene_data.hpp"
#include "solver/boarding_clock.hpp"

namespace carpool::solver {

// A car or passenger colour packed in four bits: 0 is "no car", ColorType::Null is 1 (a
// car of a cell marked Color without a colour), Red to Brown are 2 to 10.
using Colour = std::uint8_t;
inline constexpr Colour kNoCar = 0;
// Every colour code is below this: tables indexed by colour have this many entries.
inline constexpr std::size_t kColourCodes = 16;
static_assert(kCarColors.size() + 2 <= kColourCodes, "a colour code must index the tables");
Colour colourCode(ColorType colour);
ColorType colorTypeOf(Colour code);

struct LevelRules {
    // What a grid cell is for the whole level.
    enum class Cell : std::uint8_t {
        Hole,   // no ground: never entered, never holds a car
        Fixed,  // a block, a tube or a cell of another kind: never empty, never a car
        Car,    // starts with a car
        Empty,  // starts empty; a tube may put a car there
    };
    // A car waiting in a tube, and the cell it comes out at.
    struct TubeCar {
        Colour colour = kNoCar;
        int mouth = 0;  // cell index
    };
    // A tube that can put cars out (its cell is a tube), in the board's order.
    struct Tube {
        int cell = 0;
        std::vector<TubeCar> cars;  // the next to come out first
    };

    int width = 0;
    int height = 0;
    std::vector<Cell> cells;        // [y * width + x]
    std::vector<Colour> carColour;  // the car a Car cell starts with
    // Per cell: its place among the cells a tube puts cars out at, or -1. Only these cells
    // can hold a car of another colour than they started with.
    std::vector<int> mouthOf;
    int mouthCount = 0;
    std::vector<Tube> tubes;
    // Passenger colours per column from the left, the front first.
    std::vector<std::vector<Colour>> columns;
    // Per slot from the left: open at this level number.
    std::vector<bool> slotOpen;
    // Every car the level counts for a win: on the grid and in every tube list, also
    // those of a tube list whose cell is no tube (they never come out).
    int totalCars = 0;
    int stuckCars = 0;  // of those, the cars that never come out
    BoardingClock clock;

    int cellIndex(int x, int y) const { return y * width + x; }
    int slotCount() const { return static_cast<int>(slotOpen.size()); }
    int columnCount() const { return static_cast<int>(columns.size()); }
};

struct RulesBuild {
    std::optional<LevelRules> rules;
    std::string error;  // why the level cannot be modelled; empty when built
};

// The level as the game plays it with these scene values at this level number (from
// 1). Refused: a level the game refuses to build, a level number below 1, and the
// road-boarding mode (`midToTop`), which the model does not play.
RulesBuild buildLevelRules(const LevelScriptable& level, const SceneData::Settings& scene,
                           int levelNumber);

}  // namespace carpool::solver
