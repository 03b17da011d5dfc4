#pragma once
// The build number of the game scene, which the shell loads and reloads.

namespace carpool {

constexpr int kGameSceneIndex = 1;

}  // namespace carpool
