#include "content/scenes.hpp"

#include "platform/core/log.hpp"

namespace carpool {

void registerScenes(platform::Engine& engine) {
    engine.registerScene(kStartScene, "Start", [](platform::Engine& e) {
        e.createObject("Start");
        platform::log::info("scene 0 (Start) built");
    });
    engine.registerScene(kGameScene, "Game", [](platform::Engine& e) {
        e.createObject("Game");
        platform::log::info("scene 1 (Game) built");
    });
}

}  // namespace carpool
