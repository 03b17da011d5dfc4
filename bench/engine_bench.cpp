// Engine overhead of one frame: 2,000 objects, each with one component that updates.

#include <benchmark/benchmark.h>

#include "platform/core/engine.hpp"

namespace {

struct Spinner : platform::Component {
    float angle = 0.0f;
    void onUpdate() override { angle += engine().time().deltaTime; }
};

void BM_FrameWithUpdatingObjects(benchmark::State& state) {
    platform::Engine engine;
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        engine.createObject("object " + std::to_string(i)).addComponent<Spinner>();
    }
    engine.step(1.0f / 60.0f);
    for (auto _ : state) {
        engine.step(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameWithUpdatingObjects)->Arg(2000)->Unit(benchmark::kMicrosecond);

// The same objects nested three deep under shared parents, as a built board is.
void BM_FrameWithNestedObjects(benchmark::State& state) {
    platform::Engine engine;
    auto& root = engine.createObject("GAME FIELD");
    auto& zone = engine.createObject("FIELD BOTTOM", &root);
    auto& group = engine.createObject("FIELD OBJECTS", &zone);
    for (int i = 0; i < 2000; ++i) {
        engine.createObject("car", &group).addComponent<Spinner>();
    }
    engine.step(1.0f / 60.0f);
    for (auto _ : state) {
        engine.step(1.0f / 60.0f);
    }
}
BENCHMARK(BM_FrameWithNestedObjects)->Unit(benchmark::kMicrosecond);

}  // namespace
