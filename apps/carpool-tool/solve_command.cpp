// carpool-tool solve LEVEL.json [--level-number N] [--max-states M]: whether the level can
// be won as played at level number N with the game scene's slots, a shortest winning
// sequence of taps and how hard the level is, as JSON. Exit code 0 when it is proven
// winnable, 1 when it is not (unwinnable, unknown within the limits, or a level the game
// refuses), 2 when the file cannot be read or an argument is bad.

#include <chrono>
#include <cmath>
#include <iostream>
#include <limits>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "board/level_asset_file.hpp"
#include "board/scene_data.hpp"
#include "commands.hpp"
#include "platform/core/resources.hpp"
#include "solver/solve.hpp"
#include "solver_json.hpp"

namespace carpool::tool {

namespace {

struct SolveCommandOptions {
    std::string file;
    int levelNumber = 1;
    std::size_t maxStates = solver::kDefaultMaxStates;
};

nlohmann::ordered_json difficultyJson(const solver::Difficulty& d) {
    nlohmann::ordered_json out;
    out["complete"] = d.complete;
    out["solutionTaps"] = d.solutionTaps;
    // The shares need the whole game searched.
    const auto share = [&d](double value) {
        return d.complete ? nlohmann::ordered_json(rounded(value))
                          : nlohmann::ordered_json(nullptr);
    };
    out["firstTaps"] = d.complete ? nlohmann::ordered_json(d.firstTaps) : nullptr;
    out["losingFirstTaps"] = d.complete ? nlohmann::ordered_json(d.losingFirstTaps) : nullptr;
    out["losingFirstTapShare"] = share(d.losingFirstTapShare);
    out["deadEndShare"] = share(d.deadEndShare);
    out["randomWinChance"] = share(d.randomWinChance);
    return out;
}

int solveCommand(const SolveCommandOptions& options) {
    LevelAssetResult read = readLevelAsset(options.file);
    if (!read) {
        std::cerr << read.error << "\n";
        return cli::kRefused;
    }
    solver::SolveOptions solve;
    solve.scene = loadSceneData(gameSceneDataPath(), platform::assets::root()).data.settings;
    solve.levelNumber = options.levelNumber;
    solve.maxStates = options.maxStates;

    const auto began = std::chrono::steady_clock::now();
    const solver::SolveReport report = solver::solve(*read.level, solve);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - began;
    if (!report.error.empty()) {
        std::cerr << options.file << ": " << report.error << "\n";
        return cli::kCheckFailed;
    }

    nlohmann::ordered_json out;
    out["result"] = std::string(solver::solveResultName(report.result));
    out["solution"] = solutionJson(report.solution);
    out["states"] = report.states;
    out["seconds"] = rounded(took.count());
    out["difficulty"] = difficultyJson(report.difficulty);
    std::cout << out.dump(2) << "\n";
    return report.result == solver::SolveResult::Winnable ? cli::kDone : cli::kCheckFailed;
}

}  // namespace

void addSolveCommand(CLI::App& app, ToolState& state) {
    auto* command = app.add_subcommand(
        "solve",
        "Whether a level can be won, a shortest winning sequence of taps and how "
        "hard it is; print JSON");
    auto options = std::make_shared<SolveCommandOptions>();
    command->add_option("LEVEL.json", options->file, "the level asset")->required();
    command
        ->add_option("--level-number", options->levelNumber,
                     "the level number it is played at; the open slots depend on it (default 1)")
        ->check(cli::wholeNumberIn(1, std::numeric_limits<int>::max()));
    command
        ->add_option("--max-states", options->maxStates,
                     "give up (\"unknown\") past this many states (default " +
                         std::to_string(solver::kDefaultMaxStates) + ")")
        ->check(cli::wholeNumberIn(1, static_cast<long long>(solver::kMaxStatesLimit)));
    command->callback([options, &state] { state.exitCode = solveCommand(*options); });
}

}  // namespace carpool::tool
