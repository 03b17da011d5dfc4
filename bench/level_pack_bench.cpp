// Figures of the shipped pack and the generator: the time to prove each shipped level
// winnable at its own level number (the search for one win, as the tests and the hint
// make it; the slowest is the one to watch), and the time to generate one level of the
// hardest band with the last shipped level's arguments, one entry per seed (read the
// median across them).

#include <benchmark/benchmark.h>

#include "content/game_scene_board.hpp"
#include "platform/core/log.hpp"
#include "shipped_levels.hpp"
#include "solver/level_generator.hpp"

namespace {

using namespace carpool;

// Argument: the level number (from 1).
void BM_ProveShippedLevel(benchmark::State& state) {
    const auto number = static_cast<std::size_t>(state.range(0));
    const LevelScriptable* level = bench::shippedLevelAt(number);
    if (!level) {
        state.SkipWithError("no such shipped level");
        return;
    }
    solver::SolveOptions options = bench::solveAtShipped(number);
    options.wholeGame = false;
    for (auto _ : state) {
        const solver::SolveReport report = solver::solve(*level, options);
        if (report.result != solver::SolveResult::Winnable) {
            state.SkipWithError("not proven winnable");
            return;
        }
        state.counters["states"] = static_cast<double>(report.states);
        state.counters["taps"] = static_cast<double>(report.solution.size());
    }
}
BENCHMARK(BM_ProveShippedLevel)->DenseRange(1, 50)->Unit(benchmark::kMillisecond);

// Argument: the seed. Level 50's arguments: 10 x 10, nine colours, eight blocks, four
// tubes, five slots, band 10.
void BM_GenerateHardestBand(benchmark::State& state) {
    solver::GenerateOptions options;
    options.seed = static_cast<std::uint64_t>(state.range(0));
    options.width = 10;
    options.height = 10;
    options.colours = 9;
    options.blocks = 8;
    options.tubes = 4;
    options.slots = 5;
    options.difficulty = solver::kHardestBand;
    platform::log::setStderrEnabled(false);
    for (auto _ : state) {
        const solver::GenerateReport report =
            solver::generateLevel(options, bench::shippedSetup().data.settings);
        if (!report.sketch) {
            state.SkipWithError("no level found");
            break;
        }
        state.counters["drafts"] = report.attempts;
        state.counters["states"] = static_cast<double>(report.states);
    }
    platform::log::setStderrEnabled(true);
}
BENCHMARK(BM_GenerateHardestBand)->DenseRange(1, 5)->Unit(benchmark::kMillisecond);

}  // namespace
