#pragma once
// The game's authored scenes, registered with the engine by number: 0 the start scene,
// 1 the game scene.

#include <memory>
#include <optional>

#include "board/level_scriptable.hpp"
#include "board/scene_data.hpp"
#include "platform/core/engine.hpp"

namespace carpool {

constexpr int kStartScene = 0;
constexpr int kGameScene = 1;

// Changes to the authored game scene, for tools and tests that play a given level
// through the whole game (start-up, menu, panels, save file).
struct GameSceneOptions {
    // Played instead of the level the saved progress picks, also after every reload.
    std::shared_ptr<LevelScriptable> level;
    // The board part's values instead of assets/scenes/game.json.
    std::optional<SceneData> sceneData;
};

void registerScenes(platform::Engine& engine, GameSceneOptions options = {});

}  // namespace carpool
