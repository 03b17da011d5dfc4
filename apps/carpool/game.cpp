/*
 * Wires an engine for play; the start scene is loaded last, once device and scenes are in place.
 */
#include "game.hpp"

#include "content/scenes.hpp"
#include "platform/core/engine.hpp"
#include "platform/device/common/device.hpp"

namespace carpool::app {

void buildGame(platform::Engine& engine) {
    platform::attachDevice(engine);
    registerScenes(engine);
    engine.loadSceneImmediately(kStartScene);
}

}  // namespace carpool::app
