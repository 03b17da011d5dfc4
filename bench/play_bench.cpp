// Figures of the game played headless, without drawing, on the largest shipped level as
// `carpool --headless` plays it: how many simulated seconds run per wall-clock second for
// the whole run, and what one frame costs at the busiest moment (the most passengers
// walking to their cars at once).

#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>

#include "board/game_manager.hpp"
#include "boarding/field_script.hpp"
#include "platform/core/log.hpp"
#include "play/auto_play.hpp"
#include "play/headless_game.hpp"
#include "play/play_level.hpp"
#include "shipped_levels.hpp"

namespace {

using carpool::GameManager;
using carpool::play::HeadlessGame;

HeadlessGame::Options optionsFor(const carpool::bench::ShippedLevel& shipped) {
    return {shipped.level, std::nullopt, {}, shipped.number};
}

// Start-up, PLAY, then the level played to its end (or to the game's frame limit).
bool playWhole(HeadlessGame& game) {
    if (!game.startUp().empty() || !game.pressPlay().empty()) return false;
    if (!game.framesLeft()) return true;
    carpool::play::playMovableCars(game);
    return true;
}

int walkingPassengers(const GameManager& board) {
    int n = 0;
    for (const carpool::FieldScript* slot : board.field_middle)
        n += static_cast<int>(slot->queue.size());
    return n;
}

struct Busiest {
    long long frame = 0;  // of the whole run; the figure is the cost of the frame after it
    int walking = 0;
};

std::optional<Busiest> findBusiest(const carpool::bench::ShippedLevel& shipped) {
    HeadlessGame game(optionsFor(shipped));
    Busiest busiest;
    game.setFrameObserver([&] {
        if (!GameManager::instance) return;
        const int walking = walkingPassengers(game.board());
        if (walking > busiest.walking) busiest = {game.framesRun(), walking};
    });
    game.setFrameLimit(game.framesRun() + static_cast<long long>(carpool::play::kDefaultMaxSeconds /
                                                                 game.frameStep()));
    if (!playWhole(game) || busiest.walking == 0) return std::nullopt;
    return busiest;
}

// The level the figures are taken on; none (with the benchmark skipped) when unreadable.
std::optional<carpool::bench::ShippedLevel> levelFor(benchmark::State& state) {
    carpool::bench::ShippedLevel shipped = carpool::bench::largestShippedLevel();
    if (shipped.level) return shipped;
    state.SkipWithError("no shipped level could be read");
    return std::nullopt;
}

void BM_WholeLevelHeadless(benchmark::State& state) {
    const std::optional<carpool::bench::ShippedLevel> shipped = levelFor(state);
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
    const std::optional<carpool::bench::ShippedLevel> shipped = levelFor(state);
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
        game.setFrameLimit(busiest->frame);
        // The same run, stopped by the limit at the same frame.
        if (!playWhole(game) || game.framesRun() != busiest->frame ||
            walkingPassengers(game.board()) != busiest->walking) {
            state.SkipWithError("the replay did not reach the busiest moment");
            break;
        }
        game.setFrameLimit(std::nullopt);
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
