// carpool-tool solve LEVEL.json... [--level-number N] [--max-states M] [--max-memory MB]
// [-j N]: whether each level can be won as played at its level number with the game
// scene's slots, a shortest winning sequence of taps and how hard the level is, as JSON.
// One level prints one JSON object; several print one JSON line each, in the order given,
// solved on N threads. Exit code 0 when every level is proven winnable, 1 when one is not
// (unwinnable, unknown within the limits, or a level the game refuses), 2 when a file
// cannot be read or an argument is bad; one line on stderr per level refused, and the
// other levels are still solved.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iostream>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/level_asset_file.hpp"
#include "board/scene_data.hpp"
#include "commands.hpp"
#include "platform/core/resources.hpp"
#include "solver/difficulty_band.hpp"
#include "solver/solve.hpp"
#include "solver_json.hpp"

namespace carpool::tool {

namespace {

constexpr std::size_t kMegabyte = std::size_t{1} << 20;
constexpr std::size_t kDefaultMaxMegabytes = solver::kDefaultMaxBytes / kMegabyte;
// A search needs its working space and a first block of states.
constexpr std::size_t kLeastMegabytes = 8;
constexpr std::size_t kMostMegabytes = std::size_t{1} << 20;

struct SolveCommandOptions {
    std::vector<std::string> files;
    int levelNumber = 1;
    std::size_t maxStates = solver::kDefaultMaxStates;
    std::size_t maxMegabytes = kDefaultMaxMegabytes;
    int jobs = 1;
};

nlohmann::ordered_json sampledJson(const std::optional<solver::SampledShare>& s) {
    if (!s) return nullptr;
    nlohmann::ordered_json out;
    out["games"] = s->games;
    out["winShare"] = rounded(s->share);
    out["error"] = rounded(s->error);
    return out;
}

nlohmann::ordered_json difficultyJson(const solver::SolveReport& report) {
    const solver::Difficulty& d = report.difficulty;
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
    // Estimates where the search stopped short.
    out["randomPlayer"] = sampledJson(d.randomPlayer);
    out["greedyPlayer"] = sampledJson(d.greedyPlayer);
    // The designer's band, as the generator places a level.
    const int band = solver::bandOf(report);
    out["band"] = band > 0 ? nlohmann::ordered_json(band) : nullptr;
    return out;
}

struct LevelAnswer {
    std::optional<nlohmann::ordered_json> json;
    std::string error;  // one line, when the level could not be solved
    int exitCode = cli::kDone;
};

LevelAnswer solveLevel(const std::string& file, int levelNumber, std::size_t maxStates,
                       std::size_t maxBytes, const SceneData::Settings& scene) {
    LevelAnswer answer;
    LevelAssetResult read = readLevelAsset(file);
    if (!read) {
        answer.error = read.error;
        answer.exitCode = cli::kRefused;
        return answer;
    }
    solver::SolveOptions solve;
    solve.scene = scene;
    solve.levelNumber = levelNumber;
    solve.maxStates = maxStates;
    solve.maxBytes = maxBytes;
    solve.estimateGames = solver::kEstimateGames;

    const auto began = std::chrono::steady_clock::now();
    const solver::SolveReport report = solver::solve(*read.level, solve);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - began;
    if (!report.error.empty()) {
        answer.error = file + ": " + report.error;
        answer.exitCode = cli::kCheckFailed;
        return answer;
    }

    nlohmann::ordered_json out;
    out["result"] = std::string(solver::solveResultName(report.result));
    out["solution"] = solutionJson(report.solution);
    out["states"] = report.states;
    // What ended the search before it was through, if anything.
    out["stoppedBy"] = report.limit == solver::SearchLimit::None
                           ? nlohmann::ordered_json(nullptr)
                           : nlohmann::ordered_json(solver::searchLimitName(report.limit));
    out["peakMegabytes"] = rounded(static_cast<double>(report.peakBytes) / kMegabyte);
    out["seconds"] = rounded(took.count());
    out["difficulty"] = difficultyJson(report);
    answer.json = std::move(out);
    answer.exitCode =
        report.result == solver::SolveResult::Winnable ? cli::kDone : cli::kCheckFailed;
    return answer;
}

int solveCommand(const SolveCommandOptions& options) {
    const SceneData::Settings scene =
        loadSceneData(gameSceneDataPath(), platform::assets::root()).data.settings;
    const std::size_t count = options.files.size();
    const auto jobs = std::min<std::size_t>(static_cast<std::size_t>(options.jobs), count);
    // The searches running at once share the memory allowed.
    const std::size_t maxBytes = options.maxMegabytes * kMegabyte / jobs;

    if (count == 1) {
        const LevelAnswer answer =
            solveLevel(options.files[0], options.levelNumber, options.maxStates, maxBytes, scene);
        if (!answer.json) std::cerr << answer.error << "\n";
        if (answer.json) std::cout << answer.json->dump(2) << "\n";
        return answer.exitCode;
    }

    // Levels are taken in turn by the threads and printed in the order given as soon as
    // every level before them is printed.
    std::vector<std::optional<LevelAnswer>> answers(count);
    std::mutex mutex;
    std::size_t next = 0;
    std::size_t printed = 0;
    // The worst of the levels' exit codes.
    int exitCode = cli::kDone;
    const auto work = [&] {
        for (;;) {
            std::size_t i = 0;
            {
                const std::lock_guard lock(mutex);
                if (next == count) return;
                i = next++;
            }
            LevelAnswer answer =
                solveLevel(options.files[i], options.levelNumber + static_cast<int>(i),
                           options.maxStates, maxBytes, scene);
            const std::lock_guard lock(mutex);
            answers[i] = std::move(answer);
            for (; printed < count && answers[printed]; ++printed) {
                LevelAnswer& ready = *answers[printed];
                exitCode = std::max(exitCode, ready.exitCode);
                if (!ready.json) {
                    std::cerr << ready.error << "\n";
                    continue;
                }
                nlohmann::ordered_json line;
                line["file"] = options.files[printed];
                line["levelNumber"] = options.levelNumber + static_cast<int>(printed);
                line.update(*ready.json);
                std::cout << line.dump() << "\n" << std::flush;
                answers[printed] = LevelAnswer{};
            }
        }
    };
    std::vector<std::thread> threads;
    for (std::size_t t = 1; t < jobs; ++t) threads.emplace_back(work);
    work();
    for (std::thread& thread : threads) thread.join();
    return exitCode;
}

}  // namespace

void addSolveCommand(CLI::App& app, ToolState& state) {
    auto* command = app.add_subcommand(
        "solve",
        "Whether levels can be won, a shortest winning sequence of taps and how hard each "
        "is; print JSON (one line per level when given several)");
    auto options = std::make_shared<SolveCommandOptions>();
    command->add_option("LEVEL.json", options->files, "the level assets")->required();
    command
        ->add_option("--level-number", options->levelNumber,
                     "the level number the first level is played at, the next one at the "
                     "number after it, and so on; the open slots depend on it (default 1)")
        ->check(cli::wholeNumberIn(1, std::numeric_limits<int>::max() / 2));
    command
        ->add_option("--max-states", options->maxStates,
                     "give up (\"unknown\") past this many states (default " +
                         std::to_string(solver::kDefaultMaxStates) + ")")
        ->check(cli::wholeNumberIn(1, static_cast<long long>(solver::kMaxStatesLimit)));
    command
        ->add_option("--max-memory", options->maxMegabytes,
                     "give up (\"unknown\") before the searches together hold more than this "
                     "many megabytes (default " +
                         std::to_string(kDefaultMaxMegabytes) + ")")
        ->check(cli::wholeNumberIn(static_cast<long long>(kLeastMegabytes),
                                   static_cast<long long>(kMostMegabytes)));
    command
        ->add_option("-j,--jobs", options->jobs,
                     "levels solved at once, one per thread (default 1)")
        ->check(cli::wholeNumberIn(1, 256));
    command->callback([options, &state] { state.exitCode = solveCommand(*options); });
}

}  // namespace carpool::tool
