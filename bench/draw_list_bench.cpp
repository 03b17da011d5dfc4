// Figures of the renderer's work before any GL call, on the largest shipped level at a
// phone's 720 x 1280: gathering a frame from the scene into batches and quads (what the
// CPU does for every frame drawn, on any GPU), at the start of the level and at its
// busiest moment, with the batches and quads it gives. The GL figures of the same frames
// are in on_screen_bench.cpp.

#include <benchmark/benchmark.h>

#include <optional>

#include "busiest_moment.hpp"
#include "platform/core/log.hpp"
#include "platform/render/data/draw_list.hpp"
#include "platform/render/data/quad_list.hpp"

namespace {

using carpool::play::HeadlessGame;
using namespace carpool::bench;

constexpr glm::ivec2 kScreen{720, 1280};

void gatherFrames(benchmark::State& state, platform::Engine& engine) {
    std::size_t batches = 0, quads = 0, instances = 0;
    for (auto _ : state) {
        const platform::SceneDrawList scene = platform::collectScene(engine, kScreen);
        platform::QuadList flat;
        platform::appendShadowQuads(scene.shadows, flat);
        platform::appendParticleQuads(scene.particles, scene.cameraRight, scene.cameraUp, flat);
        for (const platform::WorldLabel& label : scene.labels) {
            platform::appendWorldLabel(label, scene.cameraRight, scene.cameraUp, flat);
        }
        for (const platform::Canvas* canvas : scene.canvases) {
            platform::appendCanvas(*canvas, glm::vec2(kScreen), flat);
        }
        batches = quads = instances = 0;
        for (const auto* list :
             {&scene.solid, &scene.outlines, &scene.outlined, &scene.seeThrough}) {
            batches += list->size();
            for (const platform::MeshBatch& b : *list) instances += b.instances.size();
        }
        for (const platform::QuadBatch& b : flat.batches) quads += b.vertices.size() / 4;
        benchmark::DoNotOptimize(flat);
    }
    state.counters["mesh_batches"] = static_cast<double>(batches);
    state.counters["instances"] = static_cast<double>(instances);
    state.counters["quads"] = static_cast<double>(quads);
}

void BM_GatherFrame_Start(benchmark::State& state) {
    const std::optional<ShippedLevel> shipped = levelFor(state);
    if (!shipped) return;
    platform::log::setStderrEnabled(false);
    HeadlessGame game(optionsFor(*shipped));
    game.engine().screen().resize(kScreen.x, kScreen.y);
    const bool started = startLevel(game);
    platform::log::setStderrEnabled(true);
    if (!started) return state.SkipWithError("the level did not start");
    gatherFrames(state, game.engine());
    state.counters["level"] = shipped->number;
}
BENCHMARK(BM_GatherFrame_Start)->Unit(benchmark::kMicrosecond);

void BM_GatherFrame_Busiest(benchmark::State& state) {
    const std::optional<ShippedLevel> shipped = levelFor(state);
    if (!shipped) return;
    platform::log::setStderrEnabled(false);
    const std::optional<Busiest> busiest = findBusiest(*shipped);
    HeadlessGame game(optionsFor(*shipped));
    game.engine().screen().resize(kScreen.x, kScreen.y);
    const bool there = busiest && replayToBusiest(game, *busiest);
    platform::log::setStderrEnabled(true);
    if (!there) return state.SkipWithError("the replay did not reach the busiest moment");
    gatherFrames(state, game.engine());
    state.counters["walking"] = busiest->walking;
}
BENCHMARK(BM_GatherFrame_Busiest)->Unit(benchmark::kMicrosecond);

}  // namespace
