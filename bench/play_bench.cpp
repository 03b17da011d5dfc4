// Figures of the game played headless, without drawing, on the largest shipped level as
// `carpool --headless` plays it: how many simulated seconds run per wall-clock second for
// the whole run, and what one frame costs at the busiest moment (the most passengers
// walking to their cars at once).

#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>

#include "busiest_moment.hpp"
#include "platform/core/log.hpp"

namespace {

using carpool::play::HeadlessGame;
using namespace carpool::bench;

void BM_WholeLevelHeadless(benchmark::State& state) {
    const std::optional<ShippedLevel> shipped = levelFor(state);
    if (!shipped) return;
    platform::log::setStderrEnabled(false);
    double simulated = 0.0;
    long long frames = 0;
    for (auto _ : state) {
        HeadlessGame game(optionsFor(*shipped));
        game.setFrameLimit(
            static_cast<long long>(carpool::play::kDefaultMaxSeconds / game.frameStep()));
        if (!playWhole(game)) {
            state.SkipWithError("the level could not be played");
            break;
        }
        frames = game.framesRun();
        simulated += static_cast<double>(frames) * game.frameStep();
    }
    platform::log::setStderrEnabled(true);
    state.counters["simulated_s_per_s"] =
        benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["level"] = shipped->number;
}
BENCHMARK(BM_WholeLevelHeadless)->Unit(benchmark::kMillisecond);

// Each iteration replays the run up to the busiest moment (untimed) and times one frame.
void BM_BusiestFrame(benchmark::State& state) {
    const std::optional<ShippedLevel> shipped = levelFor(state);
    if (!shipped) return;
    platform::log::setStderrEnabled(false);
    const std::optional<Busiest> busiest = findBusiest(*shipped);
    if (!busiest) {
        platform::log::setStderrEnabled(true);
        state.SkipWithError("no passenger walked in the run");
        return;
    }
    for (auto _ : state) {
        HeadlessGame game(optionsFor(*shipped));
        if (!replayToBusiest(game, *busiest)) {
            state.SkipWithError("the replay did not reach the busiest moment");
            break;
        }
        const auto start = std::chrono::steady_clock::now();
        game.step();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    platform::log::setStderrEnabled(true);
    state.counters["walking"] = busiest->walking;
    state.counters["frame"] = static_cast<double>(busiest->frame);
    state.counters["level"] = shipped->number;
}
// Every iteration replays a whole level up to the moment, so a few are enough.
BENCHMARK(BM_BusiestFrame)->UseManualTime()->Iterations(10)->Unit(benchmark::kMicrosecond);

}  // namespace
