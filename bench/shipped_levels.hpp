#pragma once
// The shipped levels the figures are taken on: the largest one, with its number, and any
// one by its number with the solver's options for playing it there.

#include <cstddef>
#include <memory>

#include "board/level_scriptable.hpp"
#include "content/game_scene_board.hpp"
#include "solver/solve.hpp"

namespace carpool::bench {

struct ShippedLevel {
    std::shared_ptr<LevelScriptable> level;
    int number = 0;  // as the player sees it; slots open by it
};

// The shipped scene and levels, read once.
inline const BoardSceneSetup& shippedSetup() {
    static const BoardSceneSetup setup = loadBoardSceneSetup();
    return setup;
}

// The shipped level with the most cells (the first of equals).
inline ShippedLevel largestShippedLevel() {
    const BoardSceneSetup& setup = shippedSetup();
    ShippedLevel best;
    for (std::size_t i = 0; i < setup.levels.size(); ++i) {
        const auto& level = setup.levels[i];
        if (level && (!best.level || level->field_bottom.size() > best.level->field_bottom.size()))
            best = {level, static_cast<int>(i) + 1};
    }
    return best;
}

// Shipped level `number` (from 1), or null when there is no such level.
inline const LevelScriptable* shippedLevelAt(std::size_t number) {
    const auto& levels = shippedSetup().levels;
    return number >= 1 && number <= levels.size() ? levels[number - 1].get() : nullptr;
}

// The solver's options for a level played as level `number` of the shipped scene.
inline solver::SolveOptions solveAtShipped(std::size_t number) {
    solver::SolveOptions options;
    options.scene = shippedSetup().data.settings;
    options.levelNumber = static_cast<int>(number);
    return options;
}

}  // namespace carpool::bench
