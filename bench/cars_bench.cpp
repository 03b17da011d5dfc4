// The cost of re-checking every car's clickable state, as the game does after each tap:
// one path search per exit cell for every shown car.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include "board/game_manager.hpp"
#include "board/level_scriptable.hpp"
#include "cars/clickable_object.hpp"
#include "content/car_template.hpp"
#include "content/game_scene_board.hpp"
#include "platform/backends/headless/headless_driver.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "shipped_levels.hpp"

namespace {

using carpool::ColorType;
using carpool::LevelScriptable;
using carpool::MechanicType;

// An n × n board with a car on every other cell (n² / 2 cars), colours in turn.
std::shared_ptr<LevelScriptable> checkerboard(int n) {
    auto level = std::make_shared<LevelScriptable>();
    const ColorType colours[] = {ColorType::Red, ColorType::Blue, ColorType::Yellow,
                                 ColorType::Lime};
    int k = 0;
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            LevelScriptable::Field f;
            f.x = x;
            f.y = y;
            if ((x + y) % 2 == 0) {
                f.fieldMechanicType = MechanicType::Color;
                f.fieldColorType = colours[k++ % 4];
            } else {
                f.fieldMechanicType = MechanicType::EMPTY;
            }
            level->field_bottom.push_back(f);
        }
    }
    LevelScriptable::Field passenger;
    passenger.fieldMechanicType = MechanicType::Color;
    passenger.fieldColorType = ColorType::Red;
    level->field_top.push_back(passenger);
    return level;
}

struct Board {
    platform::Engine engine;
    platform::HeadlessDriver driver{engine};
    carpool::GameManager* gm = nullptr;

    explicit Board(std::shared_ptr<LevelScriptable> level) {
        platform::log::setStderrEnabled(false);
        carpool::BoardSceneSetup setup = carpool::loadBoardSceneSetup();
        setup.authoredLevel = std::move(level);
        setup.data.selector.spawn = false;
        gm = &carpool::buildBoardScene(engine, setup);
        carpool::buildCarSceneParts(engine);
        driver.step();
        platform::log::setStderrEnabled(true);
    }
};

void report(benchmark::State& state, const Board& board) {
    int cars = 0;
    for (const auto* c : board.gm->clickables) {
        if (c && c->gameObject().activeSelf() && c->mechanicType == MechanicType::Color) ++cars;
    }
    state.counters["cars"] = cars;
    state.counters["cells"] = static_cast<double>(board.gm->wayPoints.size());
    state.counters["columns"] = board.gm->field_bottom.width();
}

void BM_RecheckClickables_Checkerboard(benchmark::State& state) {
    Board board(checkerboard(static_cast<int>(state.range(0))));
    if (!board.gm->boardBuilt()) {
        state.SkipWithError("board not built");
        return;
    }
    for (auto _ : state) board.gm->CheckClickableObjectsCanFindPath();
    report(state, board);
}
BENCHMARK(BM_RecheckClickables_Checkerboard)
    ->Arg(5)
    ->Arg(10)
    ->Arg(15)
    ->Arg(16)  // the largest grid a level may have (platform/files/data_limits.hpp)
    ->Unit(benchmark::kMicrosecond);

void BM_RecheckClickables_LargestShippedLevel(benchmark::State& state) {
    auto level = carpool::bench::largestShippedLevel().level;
    if (!level) {
        state.SkipWithError("no shipped level could be read");
        return;
    }
    Board board(level);
    if (!board.gm->boardBuilt()) {
        state.SkipWithError("board not built");
        return;
    }
    for (auto _ : state) board.gm->CheckClickableObjectsCanFindPath();
    report(state, board);
}
BENCHMARK(BM_RecheckClickables_LargestShippedLevel)->Unit(benchmark::kMicrosecond);

}  // namespace
