// Figures of the rules model and the solver: the time to solve each shipped level over the
// whole game (with its states and states per second), the search on late levels up to the
// state limit (states per second, bytes per state), the states per second on a crowded
// board of many cars and colours, and the time the game's hint takes on the largest shipped level
// as the hint button asks for it (the model built from the live board, the board read, the search
// for the next tap).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include <nlohmann/json.hpp>

#include "board/game_manager.hpp"
#include "board/level_asset_file.hpp"
#include "content/game_scene_board.hpp"
#include "content/hint/hint_script.hpp"
#include "content/hint/live_board.hpp"
#include "platform/core/log.hpp"
#include "play/headless_game.hpp"
#include "shipped_levels.hpp"
#include "solver/solve.hpp"
#include "support/board_layout.hpp"

namespace {

using namespace carpool;

void solveOnce(benchmark::State& state, const LevelScriptable& level,
               const solver::SolveOptions& options) {
    std::size_t states = 0;
    for (auto _ : state) {
        const solver::SolveReport report = solver::solve(level, options);
        if (!report.error.empty() || report.result == solver::SolveResult::Unknown) {
            state.SkipWithError("the level was not solved");
            return;
        }
        states += report.states;
        state.counters["states"] = static_cast<double>(report.states);
        state.counters["winnable"] = report.result == solver::SolveResult::Winnable;
    }
    state.counters["states_per_s"] =
        benchmark::Counter(static_cast<double>(states), benchmark::Counter::kIsRate);
}

// Argument: the level number (from 1).
void BM_SolveShippedLevel(benchmark::State& state) {
    const auto number = static_cast<std::size_t>(state.range(0));
    const LevelScriptable* level = bench::shippedLevelAt(number);
    if (!level) {
        state.SkipWithError("no such shipped level");
        return;
    }
    solveOnce(state, *level, bench::solveAtShipped(number));
}
BENCHMARK(BM_SolveShippedLevel)->DenseRange(1, 5)->Unit(benchmark::kMillisecond);

// Argument: a shipped level's number: 48 to 50 (the last ones while the pack had 50) and
// the pack's last three. The search up to the default limit of states, where most of them
// stop with a win in hand (50 and 298 are searched whole): states per second of the search
// alone, the bytes it held per state, and the bits of a state's key in the store (the least
// a state can take there).
void searchToTheLimit(benchmark::State& state, const LevelScriptable* level, std::size_t number) {
    if (!level) {
        state.SkipWithError("no such level");
        return;
    }
    const solver::SolveOptions options = bench::solveAtShipped(number);
    const solver::ModelBuild build =
        solver::buildRulesModel(*level, options.scene, options.levelNumber);
    if (!build.model) {
        state.SkipWithError(build.error.c_str());
        return;
    }
    state.counters["key_bits"] = static_cast<double>(
        solver::StateKeyLayout(build.model->rules(), build.model->layout()).keyBits());
    std::size_t states = 0;
    for (auto _ : state) {
        const solver::SolveReport report = solver::solve(*level, options);
        if (report.result != solver::SolveResult::Winnable) {
            state.SkipWithError("the level was not proven winnable");
            return;
        }
        states += report.states;
        state.counters["states"] = static_cast<double>(report.states);
        state.counters["bytes_per_state"] =
            static_cast<double>(report.peakBytes) / static_cast<double>(report.states);
    }
    state.counters["states_per_s"] =
        benchmark::Counter(static_cast<double>(states), benchmark::Counter::kIsRate);
}
void BM_SearchLateShippedLevel(benchmark::State& state) {
    const auto number = static_cast<std::size_t>(state.range(0));
    searchToTheLimit(state, bench::shippedLevelAt(number), number);
}
BENCHMARK(BM_SearchLateShippedLevel)
    ->Arg(48)
    ->Arg(49)
    ->Arg(50)
    ->Arg(298)
    ->Arg(299)
    ->Arg(300)
    ->Unit(benchmark::kMillisecond);

// Argument: a level's number in the first pack of 50 levels, whose last ones have the widest
// state keys met so far (140 to 153 bits): the same figures as above, played as that level.
void BM_SearchLateFirstPackLevel(benchmark::State& state) {
    const auto number = static_cast<std::size_t>(state.range(0));
    static const std::vector<std::optional<LevelScriptable>> levels = [] {
        const std::filesystem::path pack = CARPOOL_FIRST_PACK;
        std::ifstream listFile(pack / "levels.json");
        const auto list = nlohmann::json::parse(listFile, nullptr, false);
        std::vector<std::optional<LevelScriptable>> read;
        if (!list.is_array()) return read;
        for (const auto& name : list) {
            const LevelAssetResult level = readLevelAsset(pack / name.get<std::string>());
            read.push_back(level ? std::optional<LevelScriptable>(*level.level) : std::nullopt);
        }
        return read;
    }();
    const bool known = number >= 1 && number <= levels.size() && levels[number - 1];
    searchToTheLimit(state, known ? &*levels[number - 1] : nullptr, number);
}
BENCHMARK(BM_SearchLateFirstPackLevel)->Arg(48)->Arg(49)->Arg(50)->Unit(benchmark::kMillisecond);

// Seventeen cars of four colours, two tubes putting out at one mouth, four long columns
// and four open slots: about 65 000 states over the whole game.
void BM_SolveCrowdedBoard(benchmark::State& state) {
    testing::BoardLayout layout;
    layout.rows = {"TYT..", "L .RL", "L.#L.", ".##B.", "..YY.", ".YLL."};
    layout.tubes = {testing::tubeOf(0, 5, 1, 5, "L"), testing::tubeOf(2, 5, 1, 5, "RLR")};
    layout.columns = {"RLYRYLBLRRRL", "LLYYLYLLYLLLRRLBL", "LRLYBYLLLLY", "YLYLRLLY"};
    solver::SolveOptions options;
    options.scene = bench::shippedSetup().data.settings;
    options.scene.needLevels = {1, 1, 4, 1, 1};
    options.levelNumber = 2;
    solveOnce(state, *testing::levelFromLayout(layout), options);
}
BENCHMARK(BM_SolveCrowdedBoard)->Unit(benchmark::kMillisecond);

// The hint at the start of the largest shipped level, where the most is left to search.
void BM_HintLargestShippedLevel(benchmark::State& state) {
    const bench::ShippedLevel level = bench::largestShippedLevel();
    if (!level.level) {
        state.SkipWithError("no shipped level");
        return;
    }
    platform::log::setStderrEnabled(false);
    play::HeadlessGame game({level.level, std::nullopt, {}, level.number});
    const bool started = game.startUp().empty() && game.pressPlay().empty() &&
                         game.runUntil([&] { return game.atRest(); });
    platform::log::setStderrEnabled(true);
    if (!started) {
        state.SkipWithError("the level did not start");
        return;
    }
    std::size_t states = 0;
    for (auto _ : state) {
        const solver::ModelBuild build = hint::buildLiveModel(game.board());
        const std::optional<solver::BoardState> board =
            hint::readLiveBoard(game.board(), *build.model);
        const solver::Hint hint = solver::findHint(*build.model, *board, HintScript::kMaxStates);
        benchmark::DoNotOptimize(hint);
        states = hint.states;
    }
    state.counters["states"] = static_cast<double>(states);
    state.counters["level"] = level.number;
}
BENCHMARK(BM_HintLargestShippedLevel)->Unit(benchmark::kMicrosecond);

}  // namespace
