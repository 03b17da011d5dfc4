#pragma once
// A player without a plan: whenever the board is at rest, tap the first car (in the
// board's order) that can leave, until the level ends or a tap sends no car off. The
// teaching levels cannot be lost this way; it is what `carpool --headless` plays.

#include <vector>

#include "play/headless_game.hpp"

namespace carpool::play {

// Plays the started level of `game` and runs on until it has ended and the board is at
// rest (or the game's frame limit). Returns the taps made.
std::vector<TapRecord> playMovableCars(HeadlessGame& game);

}  // namespace carpool::play
