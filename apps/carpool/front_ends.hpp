#pragma once
// The game's ways to run, chosen by main: in a desktop window (where this build and
// machine have one); headless, where it plays the current level by itself and says how it
// ended; headless to one moment, of which it writes a picture; or headless with every frame
// drawn offscreen and measured.

#include <memory>
#include <optional>
#include <string>

#include "board/level_scriptable.hpp"

namespace carpool::app {

// A picture of the game at one moment, drawn offscreen.
struct ScreenshotOptions {
    std::string file;  // the PNG to write
    // Game seconds from the start of the run, or from the last tap when there are taps;
    // none: once the screen has settled.
    std::optional<double> after;
    // Grid cells tapped after PLAY, "x,y x,y ...", each once the board is at rest; none:
    // PLAY is not pressed.
    std::optional<std::string> taps;
    // The saved level counter becomes this number − 1 first.
    std::optional<int> levelNumber;
    int width = 720;
    int height = 1280;
};

struct AppOptions {
    // Run exactly this many frames; none: headless until the level has ended, in a
    // window until it closes.
    std::optional<int> frames;
    // The save file's folder instead of the per-user one (headless: a temporary one).
    std::string dataDir;
    // Headless: levels played one after another, each through its end panel's NEXT (or
    // TRY AGAIN) button, as a player goes on.
    int levels = 1;
    // A level made from a level code, played instead of the saved one at the level number
    // its slots open at (the saved counter of a temporary save file, in a window too).
    std::shared_ptr<LevelScriptable> level;
    std::optional<int> levelNumber;
    // Headless: each sound started, one JSON line each, to this file.
    std::string audioLog;
    // Headless: what a player would hear over the run, mixed, as a 16-bit mono WAV file.
    std::string audioWav;
};

// Makes the level a level code stands for (generating it as `carpool-tool generate --code`
// does) into options.level and options.levelNumber; the one-line reason when it cannot.
std::string levelFromCode(const std::string& code, AppOptions& options);

// Runs the game in a window until it closes (or for the frames asked) and returns the exit code;
// none (with a log line) when there is no window to open.
std::optional<int> runDesktop(const AppOptions& options);

// Plays the current level headless by tapping cars that can leave whenever the board is
// at rest, and prints how it ended ("level 1 won in 4 taps, coins 10"); with more levels
// asked for, goes on from each end panel to the next level and prints a line for each.
int runHeadless(const AppOptions& options);

}  // namespace carpool::app

namespace carpool::app {

// Runs the game headless to the moment asked for and writes what the screen shows then.
// Exit code 0 when the picture was written; otherwise one line on stderr says why not
// (no usable OpenGL ES 3.0 context here, a refused request, a level that does not start, a
// file that cannot be written) and the code is 2.
int runScreenshot(const AppOptions& options, const ScreenshotOptions& shot);

// What every frame of a headless run costs to draw offscreen.
struct FrameStatsOptions {
    // Grid cells tapped after PLAY, "x,y x,y ...", each once the board is at rest; none:
    // the level is played as `carpool --headless` plays it.
    std::optional<std::string> taps;
    // The saved level counter becomes this number − 1 first.
    std::optional<int> levelNumber;
    int width = 720;
    int height = 1280;
};

// Runs the game headless (start-up, PLAY, the taps or the level played to its end, until
// the screen has settled, or the frames asked for), draws each frame offscreen and prints
// one JSON line for it: {"frame", "triangles", "drawCalls", "cpuMs"}, where cpuMs is the
// time to step the frame and draw it until the drawing was done. Exit code 0 when the run
// was made; 2 with one line on stderr when it could not be (no OpenGL ES 3.0 context, a
// bad size or tap list, a level that does not start).
int runFrameStats(const AppOptions& options, const FrameStatsOptions& stats);

}  // namespace carpool::app
