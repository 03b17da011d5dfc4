// Figures of the game on the screen, drawn by the GL renderer without a display (SDL's
// offscreen driver; Mesa's software renderer on a machine without a GPU):
//  - BM_StartUpToBoard: from opening the desktop window to the first frame on screen that
//    shows the game scene's board, run by the window's own frame loop at the game's 60
//    frames per second; "beyond_designed_ms" takes off the time the start-up is designed
//    to take (its hold and fades, as the same start-up takes frame by frame headless);
//  - BM_GameFrame/busiest:0 and /busiest:1: one frame of the game scene (update, then
//    draw at 720 x 1280 until the GPU is done) at the start of the largest shipped level
//    and at its busiest moment, with the draw calls and triangles of that frame; smoothed
//    with 4 samples a pixel as offscreen pictures are (samples:4) and without (samples:0).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>

#include "board/game_manager.hpp"
#include "busiest_moment.hpp"
#include "content/scenes.hpp"
#include "platform/backends/sdl/desktop_window.hpp"
#include "platform/backends/sdl/offscreen_picture.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/device/sdl/sdl_device.hpp"
#include "platform/render/gl/gl_renderer.hpp"
#include "play/temporary_folder.hpp"
#include "shell/kivo.hpp"

namespace {

using carpool::GameManager;
using carpool::play::HeadlessGame;
using namespace carpool::bench;
using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

bool boardOnScreen(const platform::Engine& engine) {
    return engine.activeSceneIndex() == carpool::kGameScene && GameManager::instance &&
           GameManager::instance->boardBuilt();
}

// The start-up as designed: game seconds until the board is built, stepped headless.
std::optional<double> designedStartUp() {
    HeadlessGame game({});
    if (!game.startUp().empty()) return std::nullopt;
    return static_cast<double>(game.framesRun()) * game.frameStep();
}

void BM_StartUpToBoard(benchmark::State& state) {
    platform::log::setStderrEnabled(false);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const std::optional<double> designed = designedStartUp();
    if (!designed) {
        platform::log::setStderrEnabled(true);
        state.SkipWithError("the start-up does not reach the board headless");
        return;
    }
    double firstFrame = 0.0;
    double total = 0.0;
    int frames = 0;
    for (auto _ : state) {
        std::optional<carpool::play::TemporaryFolder> data =
            carpool::play::TemporaryFolder::create("on-screen-bench");
        carpool::resetShellState();
        const Clock::time_point start = Clock::now();
        std::unique_ptr<platform::DesktopWindow> window = platform::DesktopWindow::open({});
        if (!window || !data) {
            state.SkipWithError("no offscreen window here");
            break;
        }
        platform::SdlDevice device(data->path());
        platform::Engine engine;
        platform::attachDevice(engine);
        carpool::registerScenes(engine);
        engine.loadSceneImmediately(carpool::kStartScene);
        std::optional<double> first;
        frames = window->run(engine, -1, [&] {
            if (!first) first = secondsSince(start);
            return !boardOnScreen(engine);
        });
        const double took = secondsSince(start);
        state.SetIterationTime(took);
        total += took;
        firstFrame = first.value_or(0.0);
    }
    carpool::resetShellState();
    platform::log::setStderrEnabled(true);
    state.counters["first_frame_ms"] = firstFrame * 1000.0;
    state.counters["designed_ms"] = *designed * 1000.0;
    const double mean =
        total / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["beyond_designed_ms"] = (mean - *designed) * 1000.0;
    state.counters["frames"] = frames;
}
// Each iteration waits out the designed start-up in real time: one is enough, repeated
// (--benchmark_repetitions) for a median.
BENCHMARK(BM_StartUpToBoard)->UseManualTime()->Unit(benchmark::kMillisecond);

constexpr int kWidth = 720;
constexpr int kHeight = 1280;

struct FrameTimes {
    double update = 0.0;
    double draw = 0.0;
};

FrameTimes timeFrame(HeadlessGame& game, platform::OffscreenPicture& picture) {
    FrameTimes t;
    Clock::time_point start = Clock::now();
    game.step();
    t.update = secondsSince(start);
    start = Clock::now();
    picture.draw(game.engine());
    t.draw = secondsSince(start);
    return t;
}

// Arg 0: the level as it starts, at rest, or its busiest moment (each iteration replays
// the run to it, untimed); arg 1: samples a pixel.
void BM_GameFrame(benchmark::State& state) {
    const bool busiestMoment = state.range(0) == 1;
    const auto samples = static_cast<int>(state.range(1));
    const std::optional<ShippedLevel> shipped = levelFor(state);
    if (!shipped) return;
    platform::OffscreenPicture::Opened opened = platform::OffscreenPicture::open(kWidth, kHeight);
    if (!opened.picture) {
        state.SkipWithError(("no offscreen context: " + opened.error).c_str());
        return;
    }
    platform::OffscreenPicture& picture = *opened.picture;
    picture.renderer().setSamples(samples);
    platform::log::setStderrEnabled(false);
    std::optional<Busiest> busiest;
    if (busiestMoment && !(busiest = findBusiest(*shipped))) {
        platform::log::setStderrEnabled(true);
        state.SkipWithError("no passenger walked in the run");
        return;
    }
    std::optional<HeadlessGame> game;
    auto reach = [&] {
        game.reset();
        game.emplace(optionsFor(*shipped));
        game->engine().screen().resize(kWidth, kHeight);
        const bool there =
            busiest ? replayToBusiest(*game, *busiest)
                    : startLevel(*game) && game->runUntil([&] { return game->atRest(); });
        // Meshes are uploaded and shaders built on the first draw of a scene.
        picture.draw(game->engine());
        return there;
    };
    FrameTimes sum;
    if (!busiest && !reach()) {
        state.SkipWithError("the level did not start");
        return;
    }
    for (auto _ : state) {
        if (busiest) {
            state.PauseTiming();
            const bool there = reach();
            state.ResumeTiming();
            if (!there) {
                state.SkipWithError("the replay did not reach the busiest moment");
                break;
            }
        }
        const FrameTimes t = timeFrame(*game, picture);
        state.SetIterationTime(t.update + t.draw);
        sum.update += t.update;
        sum.draw += t.draw;
    }
    const platform::FrameStats& stats = picture.renderer().lastFrame();
    game.reset();
    platform::log::setStderrEnabled(true);
    const double n = static_cast<double>(state.iterations());
    state.counters["update_us"] = sum.update / n * 1e6;
    state.counters["draw_us"] = sum.draw / n * 1e6;
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["triangles"] = static_cast<double>(stats.triangles);
    state.counters["level"] = shipped->number;
    if (busiest) state.counters["walking"] = busiest->walking;
}
BENCHMARK(BM_GameFrame)
    ->ArgNames({"busiest", "samples"})
    ->Args({0, 4})
    ->Args({0, 0})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameFrame)
    ->ArgNames({"busiest", "samples"})
    ->Args({1, 4})
    ->Args({1, 0})
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

}  // namespace
