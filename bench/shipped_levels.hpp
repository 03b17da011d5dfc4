#pragma once
// The shipped level the figures are taken on: the largest one, with its number.

#include <memory>

#include "board/level_scriptable.hpp"
#include "content/game_scene_board.hpp"

namespace carpool::bench {

struct ShippedLevel {
    std::shared_ptr<LevelScriptable> level;
    int number = 0;  // as the player sees it; slots open by it
};

// The shipped level with the most cells (the first of equals).
inline ShippedLevel largestShippedLevel() {
    const BoardSceneSetup setup = loadBoardSceneSetup();
    ShippedLevel best;
    for (std::size_t i = 0; i < setup.levels.size(); ++i) {
        const auto& level = setup.levels[i];
        if (level && (!best.level || level->field_bottom.size() > best.level->field_bottom.size()))
            best = {level, static_cast<int>(i) + 1};
    }
    return best;
}

}  // namespace carpool::bench
