/*
 * Registers the two scene builders with the engine by number; the game builder picks the daily or
 * the ordinary shell and hands that shell's labels to the board.
 */
#include "content/scenes.hpp"

#include "content/car_template.hpp"
#include "content/daily/daily_run.hpp"
#include "content/scene_parts.hpp"

namespace carpool {

void registerScenes(platform::Engine& engine, GameSceneOptions options) {
    engine.registerScene(kStartScene, "Start", buildStartScene);
    engine.registerScene(kGameScene, "Game", [options = std::move(options)](platform::Engine& e) {
        // Copied for each build, so nothing PrepareScene writes carries over to the next.
        GameSceneOptions scene = options;
        const bool daily = DailyRun::PrepareScene(scene);
        const CoinLabels coinLabels = daily ? buildDailyGameSceneShell(e) : buildGameSceneShell(e);
        buildGameSceneBoard(e, scene, coinLabels);
        buildCarSceneParts(e);
        if (daily) buildDailyLevelPlay(e);
    });
}

}  // namespace carpool
