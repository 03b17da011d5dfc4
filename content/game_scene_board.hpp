#pragma once
// The board part of the game scene, built from the scene data: the controller, the
// settings, the level selector, the grid path search, the two frames and the road. Tools and tests
// build the same part with their own level.

#include <memory>
#include <string>
#include <vector>

#include "board/level_list.hpp"
#include "board/level_scriptable.hpp"
#include "board/scene_data.hpp"
#include "platform/core/engine.hpp"

namespace carpool {

class GameManager;

struct BoardSceneSetup {
    SceneData data;
    // Entry k is level k + 1, read when first asked for; a null entry is a level that
    // could not be read.
    LevelList levels;
    // The level the scene is authored with, played when the framework root is absent;
    // the first of `levels` when not given.
    std::shared_ptr<LevelScriptable> authoredLevel;
    // Play authoredLevel even when the framework root would pick one from the saved
    // progress (tools and tests that play a given level through the whole game).
    bool keepAuthoredLevel = false;
};

// The values of assets/scenes/game.json and the list of the levels it names; every problem
// is logged as an error line and the values fall back. The scene file and the level list
// are read once per process (again only when one of them changed on disk); no level is
// read until it is asked for.
BoardSceneSetup loadBoardSceneSetup();

// Creates the board part's objects; the board itself is built before the first frame.
GameManager& buildBoardScene(platform::Engine& engine, const BoardSceneSetup& setup);

}  // namespace carpool
