#pragma once
// The game's two ways to run, chosen by main: in a desktop window (where this build and
// machine have one), or headless, where it plays the current level by itself and says how
// it ended.

#include <optional>
#include <string>

namespace carpool::app {

struct AppOptions {
    // Run exactly this many frames; none: headless until the level has ended, in a
    // window until it closes.
    std::optional<int> frames;
    // The save file's folder instead of the per-user one (headless: a temporary one).
    std::string dataDir;
};

// Runs the game in a window until it closes (or for the frames asked) and returns the exit code; none (with a log
// line) when there is no window to open.
std::optional<int> runDesktop(const AppOptions& options);

// Plays the current level headless by tapping cars that can leave whenever the board is
// at rest, and prints how it ended ("level 1 won in 4 taps, coins 10").
int runHeadless(const AppOptions& options);

}  // namespace carpool::app
