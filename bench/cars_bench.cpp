// The cost of re-checking every car's clickable state, as the game does after each tap,
// and of the tapped car's path: side by side, the query per exit cell for every shown car
// (Pathfinder::GetPathByColumns, "per exit cell") and the game's one search over the
// whole board ("from exit row"), on the same boards.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "board/game_manager.hpp"
#include "board/level_scriptable.hpp"
#include "board_scene.hpp"
#include "cars/clickable_object.hpp"
#include "cars/pathfinder.hpp"
#include "largest_board.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/files/data_limits.hpp"
#include "shipped_levels.hpp"

namespace {

using carpool::ClickableObject;
using carpool::ColorType;
using carpool::GameManager;
using carpool::LevelScriptable;
using carpool::MechanicType;
using carpool::Pathfinder;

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

enum Search { kPerExitCell = 0, kFromExitRow = 1 };

// The recheck with one query per exit cell for every shown car: what the game did before
// the search from the exit row.
void recheckPerExitCell(GameManager& gm) {
    for (ClickableObject* car : gm.clickables) {
        if (!car || !car->gameObject().activeSelf()) continue;
        car->SetClickable(!car->isFull && car->field &&
                          !Pathfinder::Instance->GetPathByColumns(car->field->waypoint).empty());
    }
}

std::unique_ptr<carpool::bench::BoardScene> buildQuietly(std::shared_ptr<LevelScriptable> level,
                                                         benchmark::State& state) {
    platform::log::setStderrEnabled(false);
    auto board =
        std::make_unique<carpool::bench::BoardScene>(carpool::bench::boardSetup(std::move(level)));
    platform::log::setStderrEnabled(true);
    if (!board->gm->boardBuilt()) {
        state.SkipWithError("board not built (larger than the grid limit?)");
        return nullptr;
    }
    return board;
}

void report(benchmark::State& state, const GameManager& gm) {
    int cars = 0;
    for (const auto* c : gm.clickables) {
        if (c && c->gameObject().activeSelf() && c->mechanicType == MechanicType::Color) ++cars;
    }
    state.counters["cars"] = cars;
    state.counters["cells"] = static_cast<double>(gm.wayPoints.size());
}

void recheck(benchmark::State& state, std::shared_ptr<LevelScriptable> level, Search search) {
    auto board = buildQuietly(std::move(level), state);
    if (!board) return;
    GameManager& gm = *board->gm;
    if (search == kPerExitCell) {
        for (auto _ : state) recheckPerExitCell(gm);
    } else {
        for (auto _ : state) gm.CheckClickableObjectsCanFindPath();
    }
    report(state, gm);
}

void BM_Recheck_Checkerboard(benchmark::State& state) {
    recheck(state, checkerboard(static_cast<int>(state.range(0))), Search(state.range(1)));
}
void BM_Recheck_WindingCorridor(benchmark::State& state) {
    recheck(state, carpool::bench::windingCorridor(static_cast<int>(state.range(0))),
            Search(state.range(1)));
}

// The path of the car at the corridor's far end, (0, 0): the longest there is.
void BM_TappedCarPath_WindingCorridor(benchmark::State& state) {
    auto board =
        buildQuietly(carpool::bench::windingCorridor(static_cast<int>(state.range(0))), state);
    if (!board) return;
    ClickableObject* car = nullptr;
    for (ClickableObject* c : board->gm->clickables) {
        if (c && c->field && c->field->x == 0 && c->field->y == 0) car = c;
    }
    if (!car || !car->field->waypoint) {
        state.SkipWithError("no car at (0, 0)");
        return;
    }
    std::size_t steps = 0;
    if (state.range(1) == kPerExitCell) {
        for (auto _ : state)
            steps = Pathfinder::Instance->GetPathByColumns(car->field->waypoint).size();
    } else {
        for (auto _ : state) steps = car->GetPath().size();
    }
    state.counters["path"] = static_cast<double>(steps);
}

void BM_Recheck_LargestShippedLevel(benchmark::State& state) {
    auto level = carpool::bench::largestShippedLevel().level;
    if (!level) {
        state.SkipWithError("no shipped level could be read");
        return;
    }
    recheck(state, level, Search(state.range(0)));
}

// Sides 5, 10, 20 and the largest a level may have; each once per exit cell, once from
// the exit row, next to each other.
void sides(benchmark::internal::Benchmark* b) {
    for (int side : {5, 10, 20}) b->Args({side, kPerExitCell})->Args({side, kFromExitRow});
    const int largest = platform::limits::kMaxGridSide;
    if (largest != 20) b->Args({largest, kPerExitCell})->Args({largest, kFromExitRow});
    b->ArgNames({"side", "fromExitRow"})->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_Recheck_Checkerboard)->Apply(sides);
BENCHMARK(BM_Recheck_WindingCorridor)->Apply(sides);
BENCHMARK(BM_TappedCarPath_WindingCorridor)->Apply(sides);
BENCHMARK(BM_Recheck_LargestShippedLevel)
    ->Arg(kPerExitCell)
    ->Arg(kFromExitRow)
    ->ArgName("fromExitRow")
    ->Unit(benchmark::kMicrosecond);

}  // namespace
