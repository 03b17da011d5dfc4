// What the largest board a level may have costs: building it (every object, then the
// first clickable check) and one tap on it (the tapped car's path, its start and the
// recheck of every car). The grid limit in platform/files/data_limits.hpp is set so that
// both stay inside one 16 ms frame. The board is the worst found for the path search
// (largest_board.hpp).

#include <benchmark/benchmark.h>

#include <memory>

#include "board/game_manager.hpp"
#include "board/level_scriptable.hpp"
#include "board/level_validation.hpp"
#include "board_scene.hpp"
#include "cars/clickable_object.hpp"
#include "largest_board.hpp"
#include "platform/core/log.hpp"
#include "platform/files/data_limits.hpp"

namespace {

using carpool::LevelScriptable;
namespace limits = platform::limits;

using carpool::bench::BoardScene;
using carpool::bench::boardSetup;

void count(benchmark::State& state, const LevelScriptable& level) {
    int tubeCars = 0;
    for (const auto& t : level.field_tube) tubeCars += static_cast<int>(t.color.size());
    state.counters["side"] = static_cast<double>(state.range(0));
    state.counters["tube cars"] = tubeCars;
    state.counters["passengers"] = static_cast<double>(level.field_top.size());
}

void BM_LargestBoard_Build(benchmark::State& state) {
    platform::log::setStderrEnabled(false);
    const int side = static_cast<int>(state.range(0));
    const auto level = carpool::bench::windingCorridor(side);
    if (carpool::hasErrors(carpool::validateLevel(*level))) {
        state.SkipWithError("the largest board is not a valid level");
        return;
    }
    const carpool::BoardSceneSetup setup = boardSetup(level);
    for (auto _ : state) {
        auto board = std::make_unique<BoardScene>(setup);
        state.PauseTiming();
        if (!board->gm->boardBuilt()) state.SkipWithError("board not built");
        board.reset();  // tearing the scene down is not part of building it
        state.ResumeTiming();
    }
    count(state, *level);
    platform::log::setStderrEnabled(true);
}
BENCHMARK(BM_LargestBoard_Build)->Arg(limits::kMaxGridSide)->Unit(benchmark::kMillisecond);

void BM_LargestBoard_Tap(benchmark::State& state) {
    platform::log::setStderrEnabled(false);
    const int side = static_cast<int>(state.range(0));
    const auto level = carpool::bench::windingCorridor(side);
    const carpool::BoardSceneSetup setup = boardSetup(level);
    for (auto _ : state) {
        state.PauseTiming();
        auto board = std::make_unique<BoardScene>(setup);
        // The car in the exit row's left corner: it can always leave.
        carpool::ClickableObject* car = nullptr;
        for (carpool::ClickableObject* c : board->gm->clickables) {
            if (c && c->field && c->field->x == 0 && c->field->y == side - 1) {
                car = c;
            }
        }
        state.ResumeTiming();
        if (!car || !car->IsClickable()) {
            state.SkipWithError("the corner car cannot leave");
            break;
        }
        car->onTap();
        state.PauseTiming();
        board.reset();
        state.ResumeTiming();
    }
    count(state, *level);
    platform::log::setStderrEnabled(true);
}
// Each tap needs a board built untimed; a fixed count keeps the run short.
BENCHMARK(BM_LargestBoard_Tap)
    ->Arg(limits::kMaxGridSide)
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

}  // namespace
