// The game's entry point: a desktop window when there is one, else (or with --headless) a
// fixed-step run without window or GPU that plays the current level and reports it, or
// with --screenshot a picture of the game at one moment, drawn offscreen, or with --stats
// the figures of every frame drawn offscreen.

#include <cstdio>
#include <limits>
#include <optional>
#include <string>

#include <CLI/CLI.hpp>

#include "apps/cli/command_line.hpp"
#include "front_ends.hpp"
#include "platform/core/resources.hpp"
#include "play/play_level.hpp"
#include "shell/version.hpp"

// Binds the command line to local option structs, parses it, then hands over to a front end whose
// result is the exit code. Conflicts between options are declared on the options themselves; rules
// that do not fit that form are checked by hand after the parse. The asset root is set before a
// level code is read, since making that level loads asset data, and the level is in the options
// before a front end sees them. A picture or figures take precedence over --headless, and a
// desktop run that yields no code goes on headless.
int main(int argc, char** argv) {
    CLI::App app{
        "Carpool: a puzzle of cars, parking slots and passengers.\n"
        "Exit codes: 0 done (a level played, won or lost); 2 the request could not be "
        "carried out (bad arguments, a level that does not start, no picture), with one line "
        "on stderr.",
        "carpool"};
    bool headless = false;
    carpool::app::AppOptions options;
    carpool::app::ScreenshotOptions shot;
    std::string assetsDir;
    app.set_version_flag("--version", "carpool " + carpool::version::text());
    auto* headlessFlag =
        app.add_flag("--headless", headless, "Run without a window, with a fixed frame step");
    // Kept optional so that an explicit 0 differs from no option at all, which leaves the front
    // end to decide when to stop.
    auto* frames = app.add_option("--frames", options.frames,
                                  "Frames to run (default: headless until the level ends, in a "
                                  "window until it closes)")
                       ->check(carpool::cli::wholeNumberIn(0, std::numeric_limits<int>::max()));
    app.add_option("--assets", assetsDir, "Folder of the game's data");
    app.add_option("--data-dir", options.dataDir,
                   "Folder for the save file, instead of the per-user data folder");
    auto* screenshot =
        app.add_option("--screenshot", shot.file,
                       "Write a PNG of the screen at one moment, drawn offscreen (headless)")
            ->excludes(frames);
    bool measure = false;
    auto* stats = app.add_flag("--stats", measure,
                               "Headless: draw every frame offscreen and print one JSON line of "
                               "its figures (frame, triangles, drawCalls, cpuMs)")
                      ->excludes(screenshot);
    std::string levelCode;
    auto* shared =
        app.add_option("--level-code", levelCode,
                       "Play the level a level code stands for (as `carpool-tool generate` "
                       "prints it), with a save file of its own")
            ->excludes(screenshot)
            ->excludes(stats);
    // Read by runHeadless, so it also counts when a run without --headless finds no window to
    // open.
    app.add_option("--levels", options.levels,
                   "Headless: play this many levels in a row, going on from each end panel "
                   "(default 1)")
        ->check(carpool::cli::wholeNumberIn(1, std::numeric_limits<int>::max()))
        ->excludes(screenshot)
        ->excludes(stats)
        ->excludes(shared);
    app.add_option("--after", shot.after,
                   "Screenshot: game seconds from the start, or from the last tap (default: "
                   "once the screen has settled)")
        ->check(carpool::cli::secondsUpTo(carpool::play::kDefaultMaxSeconds, true))
        ->needs(screenshot);
    auto* taps = app.add_option("--taps", shot.taps,
                                "Screenshot, stats: press PLAY and tap these grid cells, \"x,y "
                                "x,y ...\", each once the board is at rest");
    // Starts at 1 because the counter is stored one lower: 1 becomes 0, 5 becomes 4.
    auto* levelNumber =
        app.add_option("--level-number", shot.levelNumber,
                       "Screenshot, stats: set the saved level counter to this number - 1 first")
            ->check(carpool::cli::wholeNumberIn(1, std::numeric_limits<int>::max()));
    auto* width =
        app.add_option("--width", shot.width, "Screenshot, stats: width in pixels (default 720)");
    auto* height = app.add_option("--height", shot.height,
                                  "Screenshot, stats: height in pixels (default 1280)");
    app.add_option("--audio-log", options.audioLog,
                   "Headless: write each sound the game starts to this file, one JSON line each")
        ->needs(headlessFlag)
        ->excludes(screenshot)
        ->excludes(stats);
    app.add_option("--audio-wav", options.audioWav,
                   "Headless: write what a player would hear over the run, mixed, as a WAV file")
        ->needs(headlessFlag)
        ->excludes(screenshot)
        ->excludes(stats);
    // A value here means the run is over, with that exit code; none means the options are filled
    // and can be used.
    if (std::optional<int> code = carpool::cli::parse(app, argc, argv)) return *code;
    // Either mode will do for the four options below. Chained needs() calls would demand both
    // modes, which exclude each other, so the rule is checked here.
    const bool drawn = !shot.file.empty() || measure;
    // An option counts once it is given, whatever its value: `--width 720` alone is refused
    // although 720 is the default.
    for (const CLI::Option* option : {taps, levelNumber, width, height}) {
        if (*option && !drawn) {
            std::fprintf(stderr, "carpool: %s needs --screenshot or --stats\n",
                         option->get_name().c_str());
            return 2;
        }
    }

    // Must come before levelFromCode, which loads the scene settings from this root.
    if (!assetsDir.empty()) platform::assets::setRoot(assetsDir);
    if (*shared) {
        // The level is played at the level number its slots open at: a save of its own.
        if (!options.dataDir.empty()) {
            std::fprintf(stderr,
                         "carpool: --level-code plays with a save of its own, not --data-dir\n");
            return 2;
        }
        // On success this has set options.level and options.levelNumber, which the front ends use
        // to pick the level and to start its save.
        if (std::string problem = carpool::app::levelFromCode(levelCode, options);
            !problem.empty()) {
            std::fprintf(stderr, "carpool: --level-code: %s\n", problem.c_str());
            return 2;
        }
    }
    if (!shot.file.empty()) return carpool::app::runScreenshot(options, shot);
    if (measure) {
        // Both drawing modes parse into shot, so its values are copied over here. They are matched
        // by position: width and height are both int, and swapping them would still compile.
        return carpool::app::runFrameStats(options,
                                           {shot.taps, shot.levelNumber, shot.width, shot.height});
    }
    // Tests whether there is a code, not whether it is nonzero: a window closed normally gives 0
    // and ends here, as does a refusal with 2. Only an empty result falls through to the headless
    // run.
    if (!headless) {
        if (std::optional<int> code = carpool::app::runDesktop(options)) return *code;
    }
    return carpool::app::runHeadless(options);
}
