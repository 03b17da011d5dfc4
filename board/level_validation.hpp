#pragma once
// Checks a level asset against what the board build relies on (a full rectangle of
// bottom cells, an exit row without holes, tubes and mouths inside the grid, a passenger
// in every column, at least one slot) and the size limits of platform/files/data_limits.hpp
// (grid side, cars, tube contents, columns, passengers). The game refuses to build a board
// from a level with errors; the authoring tool lists every problem with its place.

#include <optional>
#include <string>
#include <vector>

#include "board/level_scriptable.hpp"

namespace carpool {

struct LevelProblem {
    // Errors break the board build. Warnings are levels that build but cannot be played
    // as intended (a tube with no cars, colours that do not add up).
    enum class Severity { Error, Warning };

    Severity severity = Severity::Error;
    std::string place;    // "field_bottom", "field_tube[1]", ...
    std::string message;  // "cell (3, 4) missing"

    bool isError() const { return severity == Severity::Error; }
    // "<place>: <message>", with "warning: " in front of a warning.
    std::string text() const;
};

// Every problem of the level, errors and warnings, in a stable order (bottom field, tubes,
// top field, slots, colour balance). slotCount is the number of parking slots of the
// scene, when known.
std::vector<LevelProblem> validateLevel(const LevelScriptable& level,
                                        std::optional<int> slotCount = std::nullopt);

bool hasErrors(const std::vector<LevelProblem>& problems);
// The errors on one line, for the game's log: "2 problems: field_bottom: empty; ...".
std::string errorSummary(const std::vector<LevelProblem>& problems);

}  // namespace carpool
