// Figures of shipped levels played headless to their win with the solver's taps, each tap
// once the board is at rest, as the shipped-level tests play them: simulated seconds per
// wall-clock second of the whole run (start-up, menu, PLAY, the level, its end panel), and
// what one frame costs while the largest level's board stands at rest before the first tap.

#include <benchmark/benchmark.h>

#include <map>

#include "busiest_moment.hpp"
#include "platform/core/log.hpp"
#include "shell/colour_blind_mode.hpp"

namespace {

using namespace carpool;
using namespace carpool::bench;

// The solver's winning taps for a shipped level (searched once per process); empty when
// none was found.
const std::vector<play::PlannedTap>& solvedTaps(int number) {
    static std::map<int, std::vector<play::PlannedTap>> found;
    if (auto it = found.find(number); it != found.end()) return it->second;
    solver::SolveOptions options = solveAtShipped(static_cast<std::size_t>(number));
    options.wholeGame = false;
    std::vector<play::PlannedTap> taps;
    const solver::SolveReport report =
        solver::solve(*shippedLevelAt(static_cast<std::size_t>(number)), options);
    if (report.result == solver::SolveResult::Winnable) {
        for (const solver::GridCell& cell : report.solution) taps.push_back({cell.x, cell.y, {}});
    }
    return found.emplace(number, std::move(taps)).first->second;
}

// Argument: the level number; 0 for the largest shipped level.
void BM_SolvedLevelHeadless(benchmark::State& state) {
    int number = static_cast<int>(state.range(0));
    if (number == 0) number = largestShippedLevel().number;
    const LevelScriptable* level = shippedLevelAt(static_cast<std::size_t>(number));
    if (!level) {
        state.SkipWithError("no such shipped level");
        return;
    }
    const std::vector<play::PlannedTap>& taps = solvedTaps(number);
    if (taps.empty()) {
        state.SkipWithError("the solver found no win");
        return;
    }
    play::PlayRequest request;
    request.level = shippedSetup().levels[static_cast<std::size_t>(number - 1)];
    request.levelNumber = number;
    request.taps = taps;
    platform::log::setStderrEnabled(false);
    double simulated = 0.0;
    for (auto _ : state) {
        const play::PlayReport report = play::playLevel(request);
        if (!report.error.empty() || report.outcome != play::Outcome::Won) {
            state.SkipWithError("the level was not won");
            break;
        }
        simulated += report.seconds;
    }
    platform::log::setStderrEnabled(true);
    state.counters["simulated_s_per_s"] =
        benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    state.counters["level"] = number;
}
BENCHMARK(BM_SolvedLevelHeadless)->Arg(5)->Arg(30)->Arg(0)->Unit(benchmark::kMillisecond);

// One frame of the largest level's board at rest right after PLAY, nothing moving.
// Argument: 1 with the colour-blind symbols shown (switched on in the game's own data
// folder, and read again from the folder in use afterwards).
void BM_FrameAtRest(benchmark::State& state) {
    const std::optional<ShippedLevel> shipped = levelFor(state);
    if (!shipped) return;
    platform::log::setStderrEnabled(false);
    {
        play::HeadlessGame game(optionsFor(*shipped));
        if (!startLevel(game) || !game.runUntil([&] { return game.atRest(); }, 60 * 60)) {
            state.SkipWithError("the board did not come to rest");
        } else {
            ColourBlindMode::set(state.range(0) != 0);
            for (auto _ : state) game.step();
        }
    }
    ColourBlindMode::reload();
    platform::log::setStderrEnabled(true);
    state.counters["level"] = shipped->number;
}
BENCHMARK(BM_FrameAtRest)->ArgName("colourBlind")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
