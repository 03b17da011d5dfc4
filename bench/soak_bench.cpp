// Figures of the soak: games per second of a run in one session of the headless game
// (shipped and random small levels mixed, every frame checked) and the memory the process
// holds afterwards. How memory goes over a long run: `carpool-tool soak --games 10000`
// prints it after every thousand games.

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "platform/backends/headless/headless_driver.hpp"
#include "platform/core/log.hpp"
#include "play/soak_run.hpp"
#include "shell/colour_blind_mode.hpp"

namespace {

// The resident set of this process in kB (Linux), 0 where it cannot be read.
double residentKilobytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6));
    }
    return 0.0;
}

void BM_SoakGames(benchmark::State& state) {
    carpool::play::SoakOptions options;
    options.games = static_cast<int>(state.range(0));
    platform::log::setStderrEnabled(false);
    long long games = 0;
    long long frames = 0;
    for (auto _ : state) {
        const carpool::play::SoakSummary summary = carpool::play::runSoak(options);
        if (!summary.error.empty()) {
            state.SkipWithError(summary.error.c_str());
            break;
        }
        games += summary.games;
        frames += summary.frames;
        // The next run plays other games.
        ++options.seed;
    }
    platform::log::setStderrEnabled(true);
    // The games' presses may have switched the colour-blind symbols on for the process;
    // the figures taken after these start from the setting of the folder in use.
    carpool::ColourBlindMode::reload();
    state.counters["games_per_s"] =
        benchmark::Counter(static_cast<double>(games), benchmark::Counter::kIsRate);
    state.counters["frames_per_s"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["game_s_per_s"] =
        benchmark::Counter(static_cast<double>(frames) * platform::HeadlessDriver::kDefaultStep,
                           benchmark::Counter::kIsRate);
    state.counters["resident_kB"] = residentKilobytes();
}
BENCHMARK(BM_SoakGames)->Arg(20)->Unit(benchmark::kSecond);

}  // namespace
