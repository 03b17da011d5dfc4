#pragma once
// The game controller: owns the level being played — the level asset, the bottom grid,
// the parking slots, the passenger columns, the cars and the road — for the life of the
// game scene.

#include "platform/core/component.hpp"

namespace carpool {

class GameManager : public platform::Component {
  public:
    static GameManager* instance;
    // Haptic pacing gate: closed when a haptic plays, reopened 0.1 s later.
    static bool canPlayHaptic;
};

}  // namespace carpool
