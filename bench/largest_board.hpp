#pragma once
// The costliest board of a given side: a corridor that winds through the whole grid
// between walls of cars, so every path search from a car explores half the board and
// builds long paths; tubes shut by wall cars hold the rest of the car budget, and the
// columns hold three passengers per car, so the build makes as many objects as a level
// may have.

#include <algorithm>
#include <memory>
#include <vector>

#include "board/level_scriptable.hpp"
#include "platform/files/data_limits.hpp"

namespace carpool::bench {

// Free cells of the winding corridor: every odd column below the exit row, joined in turn
// at the bottom and just below the exit row, leaving through the top right cell.
inline bool corridor(int x, int y, int side) {
    return (x % 2 == 1 && y < side - 1) || (x % 4 == 2 && y == 0) ||
           (x % 4 == 0 && x > 0 && y == side - 2) || (x == side - 1 && y == side - 1);
}

inline std::shared_ptr<LevelScriptable> windingCorridor(int side) {
    namespace limits = platform::limits;
    constexpr ColorType kColours[] = {ColorType::Red, ColorType::Blue, ColorType::Yellow,
                                      ColorType::Lime};
    // Tubes sit above a wall car (their mouth), so they stay shut and the corridor stays
    // whole: first in the exit row, then inside the walls, as many as the cars need.
    std::vector<int> tubeCells;
    for (int x = 2; x < side; x += 4) tubeCells.push_back((side - 1) * side + x);
    int wallCars = 0;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) wallCars += corridor(x, y, side) ? 0 : 1;
    }
    wallCars -= static_cast<int>(tubeCells.size());
    for (int y = 2; y < side - 2; y += 2) {
        for (int x = 0; x < side; x += 2) {
            const int capacity = static_cast<int>(tubeCells.size()) * limits::kMaxTubeCars;
            if (wallCars + capacity >= limits::kMaxLevelCars) break;
            tubeCells.push_back(y * side + x);
            --wallCars;
        }
    }

    auto level = std::make_shared<LevelScriptable>();
    int cars = 0;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            LevelScriptable::Field f{x, y, MechanicType::Color, kColours[cars % 4]};
            if (corridor(x, y, side)) {
                f = {x, y, MechanicType::EMPTY, ColorType::Null};
            } else if (std::find(tubeCells.begin(), tubeCells.end(), y * side + x) !=
                       tubeCells.end()) {
                f = {x, y, MechanicType::Multi, ColorType::Null};
                level->field_tube.push_back({x, y, x, y - 1, {}});
            } else {
                ++cars;
            }
            level->field_bottom.push_back(f);
        }
    }
    for (auto& t : level->field_tube) {
        while (t.color.size() < static_cast<std::size_t>(limits::kMaxTubeCars) &&
               cars < limits::kMaxLevelCars) {
            t.color.push_back(kColours[cars++ % 4]);
        }
    }
    const int passengers = std::min(3 * cars, limits::kMaxPassengers);
    for (int i = 0; i < passengers; ++i) {
        level->field_top.push_back({i % limits::kMaxTopColumns, i / limits::kMaxTopColumns,
                                    MechanicType::Color, kColours[i / 3 % 4]});
    }
    return level;
}

}  // namespace carpool::bench
