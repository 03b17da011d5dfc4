/*
 * Device and audio are attached and the scenes registered before the start scene loads, because
 * that load happens at once, ahead of any frame.
 */
#include "game.hpp"

#include "content/scenes.hpp"
#include "platform/audio/audio.hpp"
#include "platform/core/engine.hpp"
#include "platform/device/common/device.hpp"

namespace carpool::app {

void buildGame(platform::Engine& engine, std::shared_ptr<LevelScriptable> level) {
    platform::attachDevice(engine);
    platform::attachAudio(engine);
    registerScenes(engine, GameSceneOptions{std::move(level), std::nullopt});
    engine.loadSceneImmediately(kStartScene);
}

}  // namespace carpool::app
