// Engine overhead of one frame: 2,000 objects, each with one component that updates; of a
// search for components by type up an object chain; of building and tearing down objects.

#include <benchmark/benchmark.h>

#include <vector>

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

// Parts of a UI-like chain: each object holds a rectangle and a picture or a label, the top
// one a canvas; searches ask for the canvas above and the rectangle of an object.
struct BenchRect : platform::Component {};
struct BenchPicture : platform::Component {};
struct BenchLabel : platform::Component {};
struct BenchCanvas : platform::Component {};

// 100 chains of 6 objects under one canvas; per item one climb to the canvas from a chain's
// bottom and one search of an object for its rectangle.
void BM_ComponentSearchUpAChain(benchmark::State& state) {
    platform::Engine engine;
    auto& top = engine.createObject("canvas");
    top.addComponent<BenchRect>();
    top.addComponent<BenchCanvas>();
    std::vector<platform::GameObject*> bottoms;
    for (int chain = 0; chain < 100; ++chain) {
        platform::GameObject* parent = &top;
        for (int depth = 0; depth < 6; ++depth) {
            auto& object = engine.createObject("part", parent);
            if (depth % 2 == 0) {
                object.addComponent<BenchPicture>();
            } else {
                object.addComponent<BenchLabel>();
            }
            object.addComponent<BenchRect>();
            parent = &object;
        }
        bottoms.push_back(parent);
    }
    for (auto _ : state) {
        for (platform::GameObject* bottom : bottoms) {
            benchmark::DoNotOptimize(bottom->getComponentInParent<BenchCanvas>());
            benchmark::DoNotOptimize(bottom->getComponent<BenchRect>());
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(bottoms.size()));
}
BENCHMARK(BM_ComponentSearchUpAChain)->Unit(benchmark::kMicrosecond);

// A board-sized build: 50 groups of 10 objects under one root, two components each, built
// in one scope, given their first frame, then destroyed and freed. Items are objects.
void BM_BuildAndTearDownObjects(benchmark::State& state) {
    platform::Engine engine;
    const platform::Template board = [](platform::Engine& e,
                                        platform::GameObject* parent) -> platform::GameObject& {
        auto& root = e.createObject("board", parent);
        for (int g = 0; g < 50; ++g) {
            auto& group = e.createObject("group", &root);
            group.addComponent<BenchRect>();
            for (int i = 0; i < 10; ++i) {
                auto& object = e.createObject("piece", &group);
                object.addComponent<Spinner>();
                object.addComponent<BenchPicture>();
            }
        }
        return root;
    };
    for (auto _ : state) {
        platform::GameObject& root = engine.instantiate(board);
        engine.step(1.0f / 60.0f);
        engine.destroy(root);
        engine.step(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * 551);
}
BENCHMARK(BM_BuildAndTearDownObjects)->Unit(benchmark::kMicrosecond);

}  // namespace
