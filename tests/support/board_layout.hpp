#pragma once
// The tests' one way of writing a board: the bottom grid as rows of letters, the tubes,
// the passenger columns as strings, the slots' opening levels and the level number the
// player is at. `levelFromLayout` turns it into the level asset the game builds.

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "board/level_scriptable.hpp"
#include "board/types.hpp"

namespace carpool::testing {

// Colour letters: R O Y L B P K G N are red, orange, yellow, lime, blue, purple, pink,
// grey and brown.
//
// `rows`: the first line is the exit row (the highest y), each letter one cell from the
// left: a colour letter is a car of that colour; # a block; T a tube; . an empty cell; a
// space a hole.
// `columns`: one string per passenger column from the left, its front passenger first
// (the one nearest the road); each letter one passenger. Without columns the board gets
// one brown passenger, since a board needs a column.
struct BoardLayout {
    std::vector<std::string> rows;
    std::vector<LevelScriptable::Tube> tubes;
    std::vector<std::string> columns;
    // One per slot, left to right: the level number from which the slot is open.
    std::vector<int> needLevels{1, 1, 1};
    // The level number the player is at (the saved counter + 1).
    int level = 1;
    Design design = Design::Car;
    bool midToTop = false;
    // How many times their distance the grid's rows may stand apart on a screen with
    // height to spare (the scene's fieldBotYStretch); none: as the shipped scene has it.
    std::optional<float> rowStretch{};
};

// A board of cars and passenger columns, everything else as the defaults above.
inline BoardLayout layoutOf(std::vector<std::string> rows, std::vector<std::string> columns,
                            std::vector<int> needLevels = {1, 1, 1}) {
    BoardLayout layout;
    layout.rows = std::move(rows);
    layout.columns = std::move(columns);
    layout.needLevels = std::move(needLevels);
    return layout;
}

inline ColorType colourOf(char c) {
    switch (c) {
        case 'R':
            return ColorType::Red;
        case 'O':
            return ColorType::Orange;
        case 'Y':
            return ColorType::Yellow;
        case 'L':
            return ColorType::Lime;
        case 'B':
            return ColorType::Blue;
        case 'P':
            return ColorType::Purple;
        case 'K':
            return ColorType::Pink;
        case 'G':
            return ColorType::Grey;
        case 'N':
            return ColorType::Brown;
        default:
            return ColorType::Null;
    }
}

inline char letterOf(ColorType c) {
    constexpr const char* kLetters = "ROYLBPKGN";
    return isCarColor(c) ? kLetters[toInt(c) - toInt(ColorType::Red)] : '?';
}

// A tube at (x, y) putting out its cars at (insideX, insideY), `cars` in colour letters,
// the first out first.
inline LevelScriptable::Tube tubeOf(int x, int y, int insideX, int insideY,
                                    const std::string& cars) {
    LevelScriptable::Tube tube{x, y, insideX, insideY, {}};
    for (char c : cars) tube.color.push_back(colourOf(c));
    return tube;
}

// The layout written back as the statements that make it, for a test to print when it
// fails (and a regression test to start from).
inline std::string layoutText(const BoardLayout& layout) {
    const auto strings = [](const std::vector<std::string>& list) {
        std::string out = "{";
        for (std::size_t i = 0; i < list.size(); ++i) out += (i ? ", \"" : "\"") + list[i] + "\"";
        return out + "}";
    };
    std::string out = "layout.rows = " + strings(layout.rows) + ";\nlayout.tubes = {";
    for (std::size_t i = 0; i < layout.tubes.size(); ++i) {
        const LevelScriptable::Tube& t = layout.tubes[i];
        std::string cars;
        for (ColorType c : t.color) cars += letterOf(c);
        out += (i ? ", tubeOf(" : "tubeOf(") + std::to_string(t.x) + ", " + std::to_string(t.y) +
               ", " + std::to_string(t.insideX) + ", " + std::to_string(t.insideY) + ", \"" + cars +
               "\")";
    }
    out += "};\nlayout.columns = " + strings(layout.columns) + ";\nlayout.needLevels = {";
    for (std::size_t i = 0; i < layout.needLevels.size(); ++i)
        out += (i ? ", " : "") + std::to_string(layout.needLevels[i]);
    return out + "};\nlayout.level = " + std::to_string(layout.level) + ";";
}

inline std::shared_ptr<LevelScriptable> levelFromLayout(const BoardLayout& layout) {
    auto level = std::make_shared<LevelScriptable>();
    level->design = layout.design;
    const int height = static_cast<int>(layout.rows.size());
    for (int r = 0; r < height; ++r) {
        const std::string& row = layout.rows[static_cast<std::size_t>(r)];
        for (int x = 0; x < static_cast<int>(row.size()); ++x) {
            LevelScriptable::Field f;
            f.x = x;
            f.y = height - 1 - r;
            const char c = row[static_cast<std::size_t>(x)];
            if (c == '.') {
                f.fieldMechanicType = MechanicType::EMPTY;
            } else if (c == '#') {
                f.fieldMechanicType = MechanicType::Block;
            } else if (c == 'T') {
                f.fieldMechanicType = MechanicType::Multi;
            } else if (c != ' ') {
                f.fieldMechanicType = MechanicType::Color;
                f.fieldColorType = colourOf(c);
            }
            level->field_bottom.push_back(f);
        }
    }
    level->field_tube = layout.tubes;

    std::vector<std::string> columns = layout.columns;
    if (columns.empty()) columns = {"N"};
    for (int x = 0; x < static_cast<int>(columns.size()); ++x) {
        const std::string& column = columns[static_cast<std::size_t>(x)];
        // The front stands on the lowest row, as a decoded image has it.
        for (int k = 0; k < static_cast<int>(column.size()); ++k) {
            LevelScriptable::Field passenger;
            passenger.x = x;
            passenger.y = k;
            passenger.fieldMechanicType = MechanicType::Color;
            passenger.fieldColorType = colourOf(column[static_cast<std::size_t>(k)]);
            level->field_top.push_back(passenger);
        }
    }
    return level;
}

}  // namespace carpool::testing
