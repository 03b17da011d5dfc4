#pragma once
// The game at the level of taps made when the board is at rest: which cars can drive
// out, where a sent car parks (the leftmost free open slot), what the tubes put out, who
// boards which car and which cars leave full (solver/boarding_cascade.hpp), and whether
// the level is won or lost. States are packed words (solver/board_state.hpp); a tap
// writes the next state into words the caller owns, without allocating.
//
// Road-boarding mode (`midToTop`) is not modelled: buildRulesModel refuses it.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "solver/board_state.hpp"
#include "solver/boarding_cascade.hpp"
#include "solver/level_rules.hpp"

namespace carpool::solver {

enum class Outcome { Playing, Won, Lost };

// A state spelled out, for tests, messages and tools.
struct BoardPicture {
    struct Slot {
        bool open = false;
        ColorType colour = ColorType::Null;  // the car's colour, when there is a car
        bool hasCar = false;
        int aboard = 0;
    };
    int width = 0;
    int height = 0;
    std::vector<bool> empty;         // per cell [y * width + x]: an empty cell
    std::vector<bool> car;           // per cell: a car stands there
    std::vector<ColorType> colours;  // per cell: that car's colour
    std::vector<int> tubeOut;        // per tube of LevelRules::tubes: cars put out
    std::vector<int> fronts;         // per column: passengers gone before the front
    std::vector<Slot> slots;
    Outcome outcome = Outcome::Playing;

    friend bool operator==(const BoardPicture&, const BoardPicture&) = default;
};

class RulesModel {
  public:
    explicit RulesModel(LevelRules rules);
    RulesModel(const RulesModel&) = delete;
    RulesModel& operator=(const RulesModel&) = delete;

    const LevelRules& rules() const { return rules_; }
    const StateLayout& layout() const { return layout_; }
    std::size_t words() const { return layout_.words(); }

    // The board as the level starts: every tube with an empty mouth has put out a car.
    BoardState initialState() const;

    // The colour of the car standing on a cell, kNoCar where none stands.
    Colour carAt(const Word* state, int cell) const;
    // The cells (in the board's order, row by row from the bottom) whose car would drive
    // out if tapped, whether or not a slot is free.
    void findCarsThatCanLeave(const Word* state, std::vector<int>& cells) const;
    // The same cells as bits of a cell set (bit i is cell i), in words the caller owns:
    // cellWords() of them.
    void findLeavingCells(const Word* state, Word* leaving) const;
    std::size_t cellWords() const { return carCells_.size(); }
    // The slot a tap reserves: the leftmost free open one; -1 when there is none.
    int freeSlot(const Word* state) const;
    // A tap on a cell. False when it changes nothing (no car there, no way out, no free
    // slot); else `next` holds the board once it has come to rest again.
    bool tap(const Word* state, int cell, Word* next) const;
    // The tap on a car that findCarsThatCanLeave listed, with a slot free: a search that
    // knows both skips checking them again.
    void sendOff(const Word* state, int cell, Word* next) const;
    Outcome outcome(const Word* state) const;
    // Cars not yet gone full: on the grid, in tubes and in slots.
    int carsLeft(const Word* state) const;

    BoardPicture picture(const Word* state) const;

    // Bytes of working space the taps keep between calls (boarding outcomes above all).
    std::size_t workingBytes() const;

  private:
    void checkTubes(Word* state) const;
    // Cells next to a cell of `from` (not `from` itself), within the grid.
    void neighbours(const Word* from, Word* out) const;

    LevelRules rules_;
    StateLayout layout_;
    // Cell sets, one bit per cell as the state's first words hold them: the cells that can
    // hold a car, the exit row, and the cells without a left or a right neighbour.
    std::vector<Word> carCells_;
    std::vector<Word> exitRow_;
    std::vector<Word> leftEdge_;
    std::vector<Word> rightEdge_;
    // Working space of taps and searches, kept between calls.
    mutable std::vector<Word> reached_;
    mutable std::vector<Word> grown_;
    mutable std::vector<Word> leaving_;
    mutable BoardingCascade cascade_;
};

struct ModelBuild {
    std::unique_ptr<RulesModel> model;
    std::string error;  // why not, when there is no model
};

// The model of a level played with these scene values at this level number (see
// buildLevelRules for what is refused).
ModelBuild buildRulesModel(const LevelScriptable& level, const SceneData::Settings& scene,
                           int levelNumber);

std::string_view outcomeName(Outcome outcome);

}  // namespace carpool::solver
