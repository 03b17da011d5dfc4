/*
 * Walks a level's bottom cells, tubes and top entries and gathers the broken rules it finds as a
 * list of LevelProblem, going on past a bad entry where it can. validateLevel makes a Checker for
 * one pass. The bottom cells come first, since they give the grid size and the cell table that the
 * tube checks look up. On the way cars and passengers are tallied per colour, and the last two
 * checks compare the tallies with the limits and with each other. hasErrors and errorSummary work
 * on the finished list.
 */
#include "board/level_validation.hpp"

#include <algorithm>
#include <map>
#include <string_view>

#include "platform/files/data_limits.hpp"

namespace carpool {

namespace {

using Severity = LevelProblem::Severity;
namespace limits = platform::limits;

std::string cellText(int x, int y) {
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

// Both parts must be Null. A Null kind with a colour is no hole but an odd pair, which
// isKnownCellKind turns down.
bool isHole(const LevelScriptable::Field& f) {
    return f.fieldMechanicType == MechanicType::Null && f.fieldColorType == ColorType::Null;
}

// The five pairs a cell may hold: hole, free, car of a colour, block, tube.
bool isKnownCellKind(const LevelScriptable::Field& f) {
    if (f.fieldMechanicType == MechanicType::Color) {
        return isCarColor(f.fieldColorType);
    }
    return f.fieldColorType == ColorType::Null;
}

// Holds the state of one pass. The extents and tallies are not reset and run moves the problem
// list out, so each level needs a new Checker; a second run would count the cars twice.
class Checker {
  public:
    explicit Checker(const LevelScriptable& level) : level_(level) {}

    // The order matters: checkTubes needs the extents and grid_ that checkBottom fills, and the
    // last two checks need the finished tallies. It also fixes the order of the problems in the
    // list.
    std::vector<LevelProblem> run(std::optional<int> slotCount) {
        checkBottom();
        checkTubes();
        checkTop();
        if (slotCount && *slotCount < 1) {
            error("midfields", "no slots");
        }
        checkCounts();
        checkColourBalance();
        return std::move(problems_);
    }

  private:
    void error(std::string place, std::string message) {
        problems_.push_back({Severity::Error, std::move(place), std::move(message)});
    }
    void warning(std::string place, std::string message) {
        problems_.push_back({Severity::Warning, std::move(place), std::move(message)});
    }

    std::string gridText() const {
        return std::to_string(width_) + " x " + std::to_string(height_) + " grid";
    }
    bool inGrid(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    // The cell the build would store at (x, y): the last entry there, as later ones overwrite.
    const LevelScriptable::Field* cellAt(int x, int y) const {
        // Null has three causes: the bottom field gave no usable grid, the position lies outside,
        // or no entry names the cell. Callers therefore take null as nothing known about the cell,
        // not as a hole.
        if (!gridUsable_ || !inGrid(x, y)) {
            return nullptr;
        }
        return grid_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                     static_cast<std::size_t>(x)];
    }

    void checkBottom() {
        const auto& cells = level_.field_bottom;
        if (cells.empty()) {
            error("field_bottom", "empty");
            return;
        }
        // The first pass only measures. Negative positions are reported and left out, so they are
        // not used as an index later. Cells (0, 0) and (4, 6) alone give a 5 x 7 grid.
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const auto& f = cells[i];
            if (f.x < 0 || f.y < 0) {
                error("field_bottom[" + std::to_string(i) + "]",
                      "position " + cellText(f.x, f.y) + " is negative");
                continue;
            }
            width_ = std::max(width_, static_cast<long long>(f.x) + 1);
            height_ = std::max(height_, static_cast<long long>(f.y) + 1);
        }
        if (width_ == 0 || height_ == 0) {
            return;
        }
        // Must come before the allocation, as one stray cell with a huge coordinate would
        // otherwise ask for a table of that width. The extents stay set after this return, so
        // checkTubes can still test positions, while gridUsable_ stays false and cellAt answers
        // null.
        if (width_ > limits::kMaxGridSide || height_ > limits::kMaxGridSide) {
            error("field_bottom", gridText() + " is larger than " +
                                      std::to_string(limits::kMaxGridSide) + " x " +
                                      std::to_string(limits::kMaxGridSide));
            return;
        }
        // Stored row by row from y = 0: in a grid 5 wide, cell (3, 2) sits at 2 * 5 + 3 = 13. Null
        // marks a cell that no entry has named.
        grid_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), nullptr);
        gridUsable_ = true;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const auto& f = cells[i];
            if (f.x < 0 || f.y < 0) {
                continue;
            }
            const LevelScriptable::Field*& slot =
                grid_[static_cast<std::size_t>(f.y) * static_cast<std::size_t>(width_) +
                      static_cast<std::size_t>(f.x)];
            const std::string place = "field_bottom[" + std::to_string(i) + "]";
            // The warning names the later entry, so three entries for one cell give two warnings.
            if (slot != nullptr) {
                warning(place, "cell " + cellText(f.x, f.y) + " listed again; this entry wins");
            }
            slot = &f;
            if (!isKnownCellKind(f)) {
                warning(place, "cell " + cellText(f.x, f.y) + " has kind " +
                                   std::string(mechanicTypeName(f.fieldMechanicType)) +
                                   " with colour " + std::string(colorTypeName(f.fieldColorType)));
            }
        }
        // This pass goes over the grid and not the list, since a gap shows only once the entries
        // are placed. The exit row is the highest one, y = height_ - 1; a hole in a lower row is
        // no problem.
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                const auto* f =
                    grid_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                          static_cast<std::size_t>(x)];
                if (f == nullptr) {
                    error("field_bottom", "cell " + cellText(x, y) + " missing");
                } else if (y == height_ - 1 && isHole(*f)) {
                    error("field_bottom", "exit-row cell " + cellText(x, y) + " is a hole");
                }
            }
        }
        if (!gridUsable_) {
            return;
        }
        // Count what actually stands on the grid, for the colour balance.
        for (const auto* f : grid_) {
            // An overwritten entry is no longer in grid_, so two Color entries for one cell count
            // as one car. A Color cell without a car colour was warned about above and is left
            // out.
            if (f != nullptr && f->fieldMechanicType == MechanicType::Color &&
                isCarColor(f->fieldColorType)) {
                ++cars_[f->fieldColorType];
            }
        }
    }

    // Positions are tested against the extents and kinds against the cell table, so an oversized
    // grid still gets position errors but no remarks on kinds. Without extents both range tests
    // are skipped, as each tube would otherwise lie outside a 0 x 0 grid.
    void checkTubes() {
        const bool haveGrid = width_ > 0 && height_ > 0;
        if (level_.field_tube.size() > static_cast<std::size_t>(limits::kMaxTubes)) {
            error("field_tube", std::to_string(level_.field_tube.size()) +
                                    " tubes are more than the " +
                                    std::to_string(limits::kMaxTubes) + " a level may have");
            return;
        }
        for (std::size_t i = 0; i < level_.field_tube.size(); ++i) {
            const auto& t = level_.field_tube[i];
            const std::string place = "field_tube[" + std::to_string(i) + "]";
            if (haveGrid && !inGrid(t.x, t.y)) {
                error(place, "cell " + cellText(t.x, t.y) + " outside the " + gridText());
            } else if (const auto* cell = cellAt(t.x, t.y)) {
                if (isHole(*cell)) {
                    error(place, "cell " + cellText(t.x, t.y) + " is a hole");
                } else if (cell->fieldMechanicType != MechanicType::Multi) {
                    warning(place, "cell " + cellText(t.x, t.y) + " is not a tube (" +
                                       std::string(mechanicTypeName(cell->fieldMechanicType)) +
                                       "): its cars never come out");
                }
            }
            if (haveGrid && !inGrid(t.insideX, t.insideY)) {
                error(place,
                      "mouth " + cellText(t.insideX, t.insideY) + " outside the " + gridText());
            } else if (t.insideX == t.x && t.insideY == t.y) {
                // Tested before the kind of the mouth cell, since a tube's own cell is normally of
                // kind Multi and would get the vaguer message below.
                warning(place, "mouth " + cellText(t.insideX, t.insideY) +
                                   " is the tube's own cell: set insideX and insideY");
            } else if (const auto* mouth = cellAt(t.insideX, t.insideY)) {
                if (mouth->fieldMechanicType == MechanicType::Null ||
                    mouth->fieldMechanicType == MechanicType::Block ||
                    mouth->fieldMechanicType == MechanicType::Multi) {
                    warning(place,
                            "mouth " + cellText(t.insideX, t.insideY) + " is a " +
                                (isHole(*mouth)
                                     ? std::string("hole")
                                     : std::string(mechanicTypeName(mouth->fieldMechanicType))) +
                                ": its cars never come out");
                }
            }
            if (t.color.empty()) {
                warning(place, "no cars inside: fill in color");
            }
            // Gives up this tube alone: its cars stay out of the tally, while the tubes after it
            // are still checked.
            if (t.color.size() > static_cast<std::size_t>(limits::kMaxTubeCars)) {
                error(place + ".color", std::to_string(t.color.size()) + " cars are more than the " +
                                            std::to_string(limits::kMaxTubeCars) +
                                            " a tube may hold");
                continue;
            }
            for (std::size_t k = 0; k < t.color.size(); ++k) {
                if (!isCarColor(t.color[k])) {
                    warning(place + ".color[" + std::to_string(k) + "]",
                            "NULL is not a car colour");
                } else {
                    // Counted even when the tube is broken: the balance is about the
                    // designer's numbers, the tube's own problem is reported above.
                    ++cars_[t.color[k]];
                }
            }
        }
    }

    // The row of an entry plays no part: it counts by column and colour, and one with colour Null
    // is no passenger. Two passes are needed, as the number of columns must be known and within
    // its limit before perColumn is sized by it.
    void checkTop() {
        const auto& entries = level_.field_top;
        if (entries.empty()) {
            error("field_top", "empty");
            return;
        }
        long long columns = 0;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const auto& e = entries[i];
            if (e.x < 0) {
                error("field_top[" + std::to_string(i) + "]",
                      "column " + std::to_string(e.x) + " is negative");
                continue;
            }
            columns = std::max(columns, static_cast<long long>(e.x) + 1);
        }
        if (columns > limits::kMaxTopColumns) {
            error("field_top", std::to_string(columns) + " columns are more than the " +
                                   std::to_string(limits::kMaxTopColumns) + " a level may have");
            return;
        }
        std::vector<int> perColumn(static_cast<std::size_t>(columns), 0);
        for (const auto& e : entries) {
            if (e.x >= 0 && e.fieldColorType != ColorType::Null) {
                ++perColumn[static_cast<std::size_t>(e.x)];
                ++passengers_[e.fieldColorType];
            }
        }
        for (long long x = 0; x < columns; ++x) {
            const int n = perColumn[static_cast<std::size_t>(x)];
            // Columns run from 0 to the largest one named, so a gap shows up too: passengers in
            // columns 0 and 2 alone make column 1 an error.
            if (n == 0) {
                error("field_top", "column " + std::to_string(x) + " has no passenger");
            } else if (n > limits::kMaxPassengersPerColumn) {
                error("field_top", "column " + std::to_string(x) + " has " + std::to_string(n) +
                                       " passengers, more than the " +
                                       std::to_string(limits::kMaxPassengersPerColumn) +
                                       " a column may hold");
            }
        }
    }

    // What the board build and every tap pay for: cars, and the passengers they take.
    void checkCounts() {
        const auto total = [](const std::map<ColorType, int>& counts) {
            long long n = 0;
            for (const auto& [colour, count] : counts) n += count;
            return n;
        };
        const long long cars = total(cars_);
        const long long passengers = total(passengers_);
        if (cars > limits::kMaxLevelCars) {
            error("cars", std::to_string(cars) + " cars on the grid and in tubes are more than the " +
                              std::to_string(limits::kMaxLevelCars) + " a level may have");
        }
        if (passengers > limits::kMaxPassengers) {
            error("field_top", std::to_string(passengers) + " passengers are more than the " +
                                   std::to_string(limits::kMaxPassengers) + " a level may have");
        }
    }

    // Each car leaves with three passengers of its colour, so a winnable level has exactly
    // three passengers per car of every colour.
    void checkColourBalance() {
        // A map used as a set: it joins the colours of both tallies, so that passengers without a
        // car and cars without passengers are compared too. Its sorted keys keep the warnings in a
        // stable order.
        std::map<ColorType, bool> colours;
        for (const auto& [c, n] : cars_) {
            colours[c] = true;
        }
        for (const auto& [c, n] : passengers_) {
            colours[c] = true;
        }
        for (const auto& [c, unused] : colours) {
            const int cars = cars_.count(c) ? cars_.at(c) : 0;
            const int waiting = passengers_.count(c) ? passengers_.at(c) : 0;
            // With 2 cars and 5 passengers of a colour, 3 * 2 = 6 differs from 5, and the text
            // says that 2 cars take 6 passengers and 5 wait. Too many and too few both give a
            // warning, not an error.
            if (waiting != 3 * cars) {
                warning("colours", std::string(colorTypeName(c)) + ": " + std::to_string(cars) +
                                       (cars == 1 ? " car takes " : " cars take ") +
                                       std::to_string(3 * cars) + " passengers, " +
                                       std::to_string(waiting) + " wait");
            }
        }
    }

    const LevelScriptable& level_;
    std::vector<LevelProblem> problems_;
    // Extents as 1 + the largest coordinate: wider than int, as a coordinate may be INT32_MAX.
    long long width_ = 0;
    long long height_ = 0;
    bool gridUsable_ = false;
    // Points into level_.field_bottom, so the level must stay alive and unchanged while the
    // Checker is in use.
    std::vector<const LevelScriptable::Field*> grid_;
    std::map<ColorType, int> cars_;
    std::map<ColorType, int> passengers_;
};

}  // namespace

std::string LevelProblem::text() const {
    return (isError() ? "" : "warning: ") + place + ": " + message;
}

std::vector<LevelProblem> validateLevel(const LevelScriptable& level,
                                        std::optional<int> slotCount) {
    return Checker(level).run(slotCount);
}

bool hasErrors(const std::vector<LevelProblem>& problems) {
    // False for an empty list and for one that holds warnings alone.
    return std::any_of(problems.begin(), problems.end(),
                       [](const LevelProblem& p) { return p.isError(); });
}

// Warnings are passed over and not counted. A list without errors gives "0 problems: ", so ask
// hasErrors first.
std::string errorSummary(const std::vector<LevelProblem>& problems) {
    std::string list;
    int count = 0;
    for (const LevelProblem& p : problems) {
        if (!p.isError()) {
            continue;
        }
        list += (count == 0 ? "" : "; ") + p.place + ": " + p.message;
        ++count;
    }
    return std::to_string(count) + (count == 1 ? " problem: " : " problems: ") + list;
}

}  // namespace carpool
