#pragma once
// The pieces the authored scenes are assembled from; each lives in its own file.

#include "content/scenes.hpp"
#include "platform/core/engine.hpp"

namespace carpool {

// Scene 0: the start object, loading image and fade image.
void buildStartScene(platform::Engine& engine);
// Scene 1, the shell's part: panels, fade image, level and coin labels.
void buildGameSceneShell(platform::Engine& engine);
// Scene 1, the board's part: controller, settings, level selector, frames, road.
void buildGameSceneBoard(platform::Engine& engine, const GameSceneOptions& options = {});

}  // namespace carpool
