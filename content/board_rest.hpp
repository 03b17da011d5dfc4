#pragma once
// When the board is at rest: nothing on it moves or is about to move by itself, so a
// player would now look at it and choose the next tap (and a hint can be given).

namespace platform {
class Engine;
}

namespace carpool {

class GameManager;

// True when no car is driving, parking or leaving, no passenger is moving up, walking or
// jumping, no tube is about to release a car, nothing else on the screen is animating and
// no fade is running.
bool boardAtRest(const platform::Engine& engine, const GameManager& board);

}  // namespace carpool
