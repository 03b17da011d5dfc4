// carpool-tool play LEVEL.json --taps "x,y ..." | --taps-at "frame:x,y ..." |
// --touches "X,Y ..." [--screen WxH] [--hint]: plays the level headless through the real
// game and prints what happened as JSON (with --hint, also what the game's hint button
// shows after the taps). Touches are screen points that the game's own touch code turns
// into cars. Whatever the outcome the exit code is 0; a request that cannot be played, or
// whose last save failed, exits 2 with one line.

#include <iostream>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "board/level_asset_file.hpp"
#include "commands.hpp"
#include "platform/core/log.hpp"
#include "play/play_level.hpp"
#include "size_text.hpp"

namespace carpool::tool {

namespace {

// Turns one command line into a headless run of a level and a JSON report. CLI11 fills the options
// while it parses, then the callback hands them to playCommand, which checks them, reads the
// level, packs everything into one PlayRequest and gives that to play::playLevel. Each refusal
// goes through fail, so it comes out as a single line on stderr with the refused code. The report
// goes to stdout only when the run itself had no error.
struct PlayOptions {
    std::string file;
    // The optional fields keep "not given" apart from "given but empty"; playCommand counts and
    // tests them by presence, not by content.
    std::optional<std::string> taps;
    std::optional<std::string> tapsAt;
    std::optional<std::string> touches;
    std::optional<std::string> screen;
    std::optional<double> gap;
    std::string dataDir;
    std::optional<int> levelNumber;
    double maxSeconds = play::kDefaultMaxSeconds;
    bool hint = false;
    std::string audioLog;
};

// Returns the exit code as well as printing, so that a caller can refuse with a single return
// statement.
int fail(const std::string& message) {
    std::cerr << message << "\n";
    return cli::kRefused;
}

int playCommand(const PlayOptions& options) {
    // Each has_value() adds 0 or 1: --taps with --touches makes 2, no list at all makes 0, and
    // both are refused.
    const int lists = int(options.taps.has_value()) + int(options.tapsAt.has_value()) +
                      int(options.touches.has_value());
    if (lists != 1) return fail("play: give the taps with one of --taps, --taps-at or --touches");
    // Timed taps already carry their own frames, so a gap between them would have no meaning.
    if (options.tapsAt && options.gap) return fail("play: --gap applies to --taps and --touches");
    // Relies on the count above: with exactly one list given, the last branch can dereference
    // touches without testing it.
    const play::TapListResult taps = options.taps     ? play::parseTaps(*options.taps)
                                     : options.tapsAt ? play::parseTimedTaps(*options.tapsAt)
                                                      : play::parseTouches(*options.touches);
    if (!taps.error.empty()) return fail("play: " + taps.error);
    std::optional<glm::ivec2> screen;
    if (options.screen) {
        // "1080x1920" passes; "1080x", "0x1920" and a side above 16384 give none. Without --screen
        // the request's screen stays empty.
        screen = parseScreenSize(*options.screen);
        if (!screen) return fail("play: --screen \"" + *options.screen + "\" is not WxH");
    }

    LevelAssetResult read = readLevelAsset(options.file);
    if (!read) return fail(read.error);

    play::PlayRequest request;
    // Moves the level out of the read result, so read.level must not be used after this.
    request.level = std::make_shared<LevelScriptable>(std::move(*read.level));
    request.taps = taps.taps;
    request.screen = screen;
    request.gapSeconds = options.gap;
    request.dataDir = options.dataDir;
    request.levelNumber = options.levelNumber;
    request.maxSeconds = options.maxSeconds;
    request.hint = options.hint;
    request.audioLog = options.audioLog;

    // The run's log goes into the report, not to the terminal.
    platform::log::setStderrEnabled(false);
    const play::PlayReport report = play::playLevel(request);
    // Logging is back on before any of the returns below.
    platform::log::setStderrEnabled(true);
    if (!report.error.empty()) return fail(options.file + ": " + report.error);
    std::cout << play::playReportJson(report).dump(2) << "\n";
    // The game was played, so its report is already on stdout; a caller can get full JSON together
    // with the refused exit code.
    if (!report.saveProblem.empty()) {
        std::cout.flush();
        return fail("play: progress not saved: " + report.saveProblem);
    }
    return 0;
}

}  // namespace

void addPlayCommand(CLI::App& app, ToolState& state) {
    auto* command = app.add_subcommand(
        "play", "Play a level headless through the real game with taps on grid cells; print JSON");
    // Shared because CLI11 writes into these fields and runs the callback after this function has
    // returned; the callback's copy keeps them alive. The state is held by reference and must
    // outlive the parse.
    auto options = std::make_shared<PlayOptions>();
    command->add_option("LEVEL.json", options->file, "the level asset")->required();
    command->add_option("--taps", options->taps,
                        "cells to tap in turn, \"x,y x,y ...\"; each once the board is at rest");
    command->add_option("--taps-at", options->tapsAt,
                        "taps at frames counted from the start of the level, \"frame:x,y ...\"");
    command->add_option("--touches", options->touches,
                        "screen points to touch in turn, \"X,Y X,Y ...\" (pixels from the top "
                        "left); each picks a car as a finger does");
    command->add_option("--screen", options->screen,
                        "the screen's size in pixels, one a phone's point, \"WxH\"");
    command->add_option("--gap", options->gap, "seconds from one tap to the next instead")
        ->check(cli::secondsUpTo(play::kMaxSecondsLimit, true));
    command->add_option("--data-dir", options->dataDir,
                        "folder of the save file (default: a temporary one, removed at exit)");
    // The lower bound of 1 keeps the saved counter from going below 0: 1 stores 0, 12 stores 11.
    command
        ->add_option("--level-number", options->levelNumber,
                     "set the saved level counter to this number − 1 first")
        ->check(cli::wholeNumberIn(1, std::numeric_limits<int>::max()));
    command
        ->add_option("--max-seconds", options->maxSeconds,
                     "simulated seconds the level may run (default 600)")
        ->check(cli::secondsUpTo(play::kMaxSecondsLimit));
    command->add_flag("--hint", options->hint,
                      "after the taps, print what the game's hint button shows (\"hint\")");
    command->add_option("--audio-log", options->audioLog,
                        "write each sound the game starts to this file, one JSON line each");
    command->callback([options, &state] { state.exitCode = playCommand(*options); });
}

}  // namespace carpool::tool
