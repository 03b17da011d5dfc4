#pragma once
// The board part of the game scene built from one level by the headless driver, with its
// first frame run (the board spawned, the tubes' first look, every car's clickable state).

#include <memory>

#include "board/game_manager.hpp"
#include "board/level_scriptable.hpp"
#include "content/car_template.hpp"
#include "content/game_scene_board.hpp"
#include "platform/backends/headless/headless_driver.hpp"
#include "platform/core/engine.hpp"

namespace carpool::bench {

// The scene's own values with the given level; read once, outside any timing.
inline BoardSceneSetup boardSetup(std::shared_ptr<LevelScriptable> level) {
    BoardSceneSetup setup = loadBoardSceneSetup();
    setup.authoredLevel = std::move(level);
    setup.data.selector.spawn = false;
    return setup;
}

struct BoardScene {
    platform::Engine engine;
    platform::HeadlessDriver driver{engine};
    GameManager* gm = nullptr;

    explicit BoardScene(const BoardSceneSetup& setup) {
        gm = &buildBoardScene(engine, setup);
        buildCarSceneParts(engine);
        driver.step();
    }
};

}  // namespace carpool::bench
