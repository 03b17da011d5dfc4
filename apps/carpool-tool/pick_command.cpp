// carpool-tool pick LEVEL.json --screen WxH [--level-number N] [--taps "x,y ..."] X,Y ...:
// plays the level headless on a screen of that size, makes the taps (each once the board
// is at rest), then prints for each screen point the cell of the car a touch there picks,
// or "none", as one JSON array. The points are picked by the game's own touch code, so
// the answer is what a finger at that place gets.
// With --accuracy instead of points it prints how often touches around each car that can
// leave pick that car, over the board at its start and after each tap of a shortest win.

#include <cmath>
#include <iostream>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/level_asset_file.hpp"
#include "board/scene_data.hpp"
#include "cars/clickable_object.hpp"
#include "commands.hpp"
#include "platform/core/log.hpp"
#include "platform/core/resources.hpp"
#include "play/play_level.hpp"
#include "play/tap_accuracy.hpp"
#include "size_text.hpp"

namespace carpool::tool {

namespace {

// Plays a level headless and reports, as JSON, either which car each screen point picks or how
// often touches around the cars hit the right one. pickCommand checks the arguments, reads the
// level, starts one game on the requested screen and then takes one of two paths: --accuracy
// solves the level and replays that win, while points are looked up after the --taps are made.
// Stderr logging is off while the game runs and is switched back on before a result or refusal is
// printed. Failures go through refusePick, so they share one exit code.
struct PickOptions {
    std::string file;
    std::string screen;
    // Unset and empty differ here: --accuracy refuses the option as soon as it is given, whatever
    // its text.
    std::optional<std::string> taps;
    std::vector<std::string> points;
    int levelNumber = 1;
    bool accuracy = false;
    play::TapAccuracyOptions measure;
};

// Returns the exit code as well as printing, so a caller can refuse in a single return statement.
int refusePick(const std::string& message) {
    std::cerr << message << "\n";
    return cli::kRefused;
}

// A level runs this many simulated seconds at most before the tool gives up on it.
constexpr double kPickMaxSeconds = 3600.0;

// Shares are rounded to four decimals, so 0.98764 is printed as 0.9876. A negative worstBoard
// means that there is no worst car to name, and "worst" is then null rather than left out.
nlohmann::ordered_json accuracyJson(const play::TapAccuracy& a) {
    nlohmann::ordered_json out;
    out["touches"] = a.touches;
    out["picked"] = a.picked;
    out["share"] = std::round(a.share() * 10000.0) / 10000.0;
    out["boards"] = a.boards;
    if (a.worstBoard >= 0) {
        out["worst"] = {{"x", a.worstX},
                        {"y", a.worstY},
                        {"afterTaps", a.worstBoard},
                        {"share", std::round(a.worstCarShare * 10000.0) / 10000.0}};
    } else {
        out["worst"] = nullptr;
    }
    return out;
}

int pickCommand(const PickOptions& options) {
    const std::optional<glm::ivec2> screen = parseScreenSize(options.screen);
    if (!screen) return refusePick("pick: --screen \"" + options.screen + "\" is not WxH");
    // True when both or neither are given: with --accuracy and one point it compares true with
    // true, with neither false with false.
    if (options.accuracy == !options.points.empty())
        return refusePick("pick: give either screen points or --accuracy");
    const play::TapListResult taps = play::parseTaps(options.taps.value_or(""));
    if (!taps.error.empty()) return refusePick("pick: " + taps.error);
    if (options.accuracy && options.taps)
        return refusePick("pick: --accuracy plays a win of its own");
    // The points arrive as separate arguments and are joined with spaces, so "10,20" and "30,40"
    // are parsed as "10,20 30,40 ". With --accuracy the text is empty.
    const play::TapListResult points = play::parseTouches([&] {
        std::string all;
        for (const std::string& p : options.points) all += p + " ";
        return all;
    }());
    if (!points.error.empty()) return refusePick("pick: " + points.error);

    LevelAssetResult read = readLevelAsset(options.file);
    if (!read) return refusePick(read.error);
    auto level = std::make_shared<LevelScriptable>(std::move(*read.level));

    platform::log::setStderrEnabled(false);
    play::HeadlessGame game({level, std::nullopt, {}, options.levelNumber});
    game.engine().screen().resize(screen->x, screen->y);
    // Each step runs only if those before it left error empty, so the first failure is the one
    // reported; the tapped cells are checked before play is pressed.
    std::string error = game.startUp();
    if (error.empty()) error = play::checkCells(game, taps.taps);
    if (error.empty()) error = game.pressPlay();
    if (!error.empty()) {
        platform::log::setStderrEnabled(true);
        return refusePick(options.file + ": " + error);
    }
    // The limit counts from the frames startup has already used. With a frame step of 0.02 s the
    // allowance is about 180000 more frames.
    game.setFrameLimit(
        game.framesRun() +
        static_cast<long long>(kPickMaxSeconds / static_cast<double>(game.frameStep())));

    if (options.accuracy) {
        solver::SolveOptions solve;
        solve.scene = loadSceneData(gameSceneDataPath(), platform::assets::root()).data.settings;
        solve.levelNumber = options.levelNumber;
        solve.wholeGame = false;
        const solver::SolveReport solved = solver::solve(*level, solve);
        platform::log::setStderrEnabled(true);
        if (!solved.error.empty()) return refusePick(options.file + ": " + solved.error);
        // Accuracy is measured along a win, so a level with any other solver result has no taps to
        // replay and is refused with that result's name.
        if (solved.result != solver::SolveResult::Winnable)
            return refusePick(options.file + ": no win to play (" +
                              std::string(solver::solveResultName(solved.result)) + ")");
        play::TapAccuracy accuracy;
        platform::log::setStderrEnabled(false);
        error = play::measureTapAccuracy(game, solved.solution, options.measure, accuracy);
        platform::log::setStderrEnabled(true);
        if (!error.empty()) return refusePick(options.file + ": " + error);
        std::cout << accuracyJson(accuracy).dump(2) << "\n";
        return 0;
    }

    play::PlayRequest request;
    request.taps = taps.taps;
    std::vector<play::TapRecord> made;
    play::makeTaps(game, request, made);
    // A shorter list of records means that not all taps were made. Without --taps both sizes are 0
    // and the board only has to come to rest.
    const bool rested =
        made.size() == taps.taps.size() && game.runUntil([&] { return game.atRest(); });
    platform::log::setStderrEnabled(true);
    if (!rested) return refusePick(options.file + ": the taps did not end on a board at rest");
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (const play::PlannedTap& point : points.taps) {
        // A null car becomes "none", so the array keeps one entry per point, as in
        // [{"x":2,"y":3},"none"].
        const ClickableObject* car = game.carTouchedAt(*point.screen);
        if (car) {
            out.push_back({{"x", car->field->x}, {"y", car->field->y}});
        } else {
            out.push_back("none");
        }
    }
    std::cout << out.dump() << "\n";
    return 0;
}

}  // namespace

void addPickCommand(CLI::App& app, ToolState& state) {
    auto* command = app.add_subcommand(
        "pick", "Print which car a touch at each screen point picks, after some taps; JSON");
    auto options = std::make_shared<PickOptions>();
    command->add_option("LEVEL.json", options->file, "the level asset")->required();
    command->add_option("POINT", options->points,
                        "screen points \"X,Y\" (pixels from the top left) to pick at");
    command->add_option("--screen", options->screen, "the screen's size in pixels, \"WxH\"")
        ->required();
    command->add_option("--taps", options->taps,
                        "cells to tap first, \"x,y x,y ...\"; each once the board is at rest");
    command
        ->add_option("--level-number", options->levelNumber,
                     "set the saved level counter to this number − 1 first")
        ->check(cli::wholeNumberIn(1, std::numeric_limits<int>::max()));
    command->add_flag("--accuracy", options->accuracy,
                      "instead of points: the share of touches around each car that can leave "
                      "that pick it, over a shortest win");
    command
        ->add_option("--sigma-mm", options->measure.sigmaMm,
                     "with --accuracy: a touch's error in millimetres (default 1.5)")
        ->check(CLI::Range(0.0, 50.0));
    command
        ->add_option("--touches-per-car", options->measure.touchesPerCar,
                     "with --accuracy: touches around each car on each board (default 200)")
        ->check(cli::wholeNumberIn(1, 100000));
    command->callback([options, &state] { state.exitCode = pickCommand(*options); });
}

}  // namespace carpool::tool
