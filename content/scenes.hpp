#pragma once
// The game's authored scenes, registered with the engine by number: 0 the start scene,
// 1 the game scene.

#include "platform/core/engine.hpp"

namespace carpool {

constexpr int kStartScene = 0;
constexpr int kGameScene = 1;

void registerScenes(platform::Engine& engine);

}  // namespace carpool
