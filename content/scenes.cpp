/*
 * Registers one build function per scene. The game scene builds the shell first, because the board
 * needs the coin labels the shell returns.
 */
#include "content/scenes.hpp"

#include "content/car_template.hpp"
#include "content/scene_parts.hpp"

namespace carpool {

void registerScenes(platform::Engine& engine, GameSceneOptions options) {
    engine.registerScene(kStartScene, "Start", buildStartScene);
    engine.registerScene(kGameScene, "Game", [options = std::move(options)](platform::Engine& e) {
        const CoinLabels coinLabels = buildGameSceneShell(e);
        buildGameSceneBoard(e, options, coinLabels);
        buildCarSceneParts(e);
    });
}

}  // namespace carpool
