#include "content/scenes.hpp"

#include "content/car_template.hpp"
#include "content/scene_parts.hpp"

namespace carpool {

void registerScenes(platform::Engine& engine) {
    engine.registerScene(kStartScene, "Start", buildStartScene);
    engine.registerScene(kGameScene, "Game", [](platform::Engine& e) {
        buildGameSceneShell(e);
        buildGameSceneBoard(e);
        buildCarSceneParts(e);
    });
}

}  // namespace carpool
