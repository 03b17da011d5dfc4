#pragma once
// The shipped game scene and its levels, loaded once, and the solver's options for a level
// at the number it is reached at: what the tests that play every shipped level share.

#include "content/game_scene_board.hpp"
#include "solver/solve.hpp"

namespace carpool::testing {

inline const BoardSceneSetup& shippedScene() {
    static const BoardSceneSetup setup = loadBoardSceneSetup();
    return setup;
}

// A shortest win is enough: the whole game is not searched.
inline solver::SolveOptions shippedSolveAt(int levelNumber) {
    solver::SolveOptions options;
    options.scene = shippedScene().data.settings;
    options.levelNumber = levelNumber;
    options.wholeGame = false;
    return options;
}

}  // namespace carpool::testing
