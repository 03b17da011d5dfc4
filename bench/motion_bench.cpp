// Cost per frame of motion: running path tweens, and followers riding the board's road
// past its triggers.

#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/core/engine.hpp"
#include "platform/spline/spline_follower.hpp"
#include "platform/spline/spline_road.hpp"
#include "platform/tween/tween.hpp"
#include "platform/tween/tween_scheduler.hpp"

namespace {

// Every step gets the same simulated time, however long it really takes to run, so iterations stay
// comparable.
constexpr float kFrame = 1.0f / 60.0f;

// Cars driving a six-cell grid path with look-ahead; long enough to run all through.
void BM_PathTweensPerFrame(benchmark::State& state) {
    platform::Engine engine;
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        auto& car = engine.createObject("car " + std::to_string(i));
        const float x = static_cast<float>(i % 20) * 1.1f;
        std::vector<glm::vec3> points;
        // A zigzag: x switches between two columns while z climbs by 1.1 to 5.5. Car 21 starts at
        // x 1.1 and goes (1.1, 0, 0), (2.2, 0, 1.1), (1.1, 0, 2.2) and so on; cars 20 apart share
        // a path.
        for (int k = 0; k < 6; ++k) points.push_back({x + (k % 2) * 1.1f, 0.0f, k * 1.1f});
        platform::tween::movePath(car.transform, points, 1.0e6f)
            .setEase(platform::Ease::Linear)
            .setResolution(10)
            .setLookAhead(0.05f);
    }
    // One step before the timed loop keeps first-step work out of the figure.
    engine.step(kFrame);
    for (auto _ : state) engine.step(kFrame);
    // A tween that ended would leave later frames with less work and flatter the average, so the
    // run counts only if all are still held.
    if (engine.service<platform::TweenScheduler>().count() != static_cast<std::size_t>(count)) {
        state.SkipWithError("tweens finished early");
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_PathTweensPerFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The road around five slots (four points, closed, curved) with its two trigger groups,
// each trigger with a slot listener and one listener per car, as the board builds it.
void BM_FollowersPerFrame(benchmark::State& state) {
    platform::Engine engine;
    const auto count = static_cast<int>(state.range(0));
    auto& road = engine.createObject("road").addComponent<platform::SplineRoad>();
    road.setPoints({{-2.9f, 0, 1}, {2.9f, 0, 1}, {2.9f, 0, -1}, {-2.9f, 0, -1}});
    road.setClosed(true);
    road.setType(platform::CurveType::CatmullRom);
    // The curve must be built before project and evaluatePosition read it below.
    road.rebuildImmediate();
    // The order matters: Park is group 0 and Collect group 1 in the addTrigger and setTriggerGroup
    // calls below.
    road.addTriggerGroup("Park");
    road.addTriggerGroup("Collect");
    long crossings = 0;
    for (int i = 0; i < 5; ++i) {
        road.addTrigger(0, road.project({-2.4f + 1.2f * i, 0, 1}).percent, "Park")
            .onCross.add([&](platform::SplineFollower*) { ++crossings; });
    }
    for (int i = 0; i < 4; ++i) {
        // These points lie at z 3, off the road's z 1 edge; project turns each into a percent
        // along the road.
        road.addTrigger(1, road.project({-1.65f + 1.1f * i, 0, 3}).percent, "Collect")
            .onCross.add([&](platform::SplineFollower*) { ++crossings; });
    }
    std::vector<platform::SplineFollower*> followers;
    for (int i = 0; i < count; ++i) {
        auto& car = engine.createObject("car " + std::to_string(i));
        // Spread evenly by percent: with 100 cars, 0, 0.01 up to 0.99. It stops short of 1, which
        // on a closed road is the start again.
        car.transform.setPosition(road.evaluatePosition(static_cast<double>(i) / count));
        auto& f = car.addComponent<platform::SplineFollower>();
        f.followSpeed = 11.0f;
        f.setRoad(&road);
        f.setTriggerGroup(i % 2);
        followers.push_back(&f);
    }
    // With 100 cars, each of the nine triggers ends up with 101 listeners, of which the car ones
    // compare the crossing follower with their own.
    for (int g = 0; g < 2; ++g) {
        for (auto& t : road.triggerGroup(g)->triggers) {
            for (auto* f : followers) {
                t->onCross.add([f](platform::SplineFollower* who) {
                    if (who == f) benchmark::DoNotOptimize(who);
                });
            }
        }
    }
    for (auto* f : followers) f->setFollow(true);
    engine.step(kFrame);
    for (auto _ : state) engine.step(kFrame);
    state.counters["crossings/frame"] = benchmark::Counter(static_cast<double>(crossings) /
                                                           static_cast<double>(state.iterations()));
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FollowersPerFrame)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
