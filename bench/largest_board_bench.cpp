// What the largest board a level may have costs with today's clickability search (one
// path search per exit cell for every car, after every tap): building it (every object,
// then the first clickable check) and one tap on it (the tapped car's path, its start and
// the recheck of every car). The grid limit in platform/files/data_limits.hpp is set so
// that both stay inside one 16 ms frame.
//
// The board is the worst found for the search: a corridor that winds through the whole
// grid between walls of cars, so every search from every car explores half the board and
// builds long paths; tubes in the exit row hold the rest of the car budget, and the
// columns hold three passengers per car.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include "board/game_manager.hpp"
#include "board/level_scriptable.hpp"
#include "board/level_validation.hpp"
#include "cars/clickable_object.hpp"
#include "content/car_template.hpp"
#include "content/game_scene_board.hpp"
#include "platform/backends/headless/headless_driver.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/files/data_limits.hpp"

namespace {

using carpool::ColorType;
using carpool::LevelScriptable;
using carpool::MechanicType;
namespace limits = platform::limits;

constexpr ColorType kColours[] = {ColorType::Red, ColorType::Blue, ColorType::Yellow,
                                  ColorType::Lime};

// Free cells of the winding corridor: every odd column below the exit row, joined in turn
// at the bottom and just below the exit row, leaving through the top right cell.
bool corridor(int x, int y, int side) {
    return (x % 2 == 1 && y < side - 1) || (x % 4 == 2 && y == 0) ||
           (x % 4 == 0 && x > 0 && y == side - 2) || (x == side - 1 && y == side - 1);
}

// Tubes sit in the exit row above a wall car (their mouth), so they stay shut and the
// corridor stays whole.
bool tube(int x, int y, int side) {
    return y == side - 1 && x % 4 == 2;
}

std::shared_ptr<LevelScriptable> largestBoard(int side) {
    auto level = std::make_shared<LevelScriptable>();
    int cars = 0;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            LevelScriptable::Field f{x, y, MechanicType::Color, kColours[cars % 4]};
            if (corridor(x, y, side)) {
                f = {x, y, MechanicType::EMPTY, ColorType::Null};
            } else if (tube(x, y, side)) {
                f = {x, y, MechanicType::Multi, ColorType::Null};
                level->field_tube.push_back({x, y, x, y - 1, {}});
            } else {
                ++cars;
            }
            level->field_bottom.push_back(f);
        }
    }
    for (auto& t : level->field_tube) {
        while (t.color.size() < static_cast<std::size_t>(limits::kMaxTubeCars) &&
               cars < limits::kMaxLevelCars) {
            t.color.push_back(kColours[cars++ % 4]);
        }
    }
    const int passengers = std::min(3 * cars, limits::kMaxPassengers);
    for (int i = 0; i < passengers; ++i) {
        level->field_top.push_back({i % limits::kMaxTopColumns, i / limits::kMaxTopColumns,
                                    MechanicType::Color, kColours[i / 3 % 4]});
    }
    return level;
}

struct Board {
    platform::Engine engine;
    platform::HeadlessDriver driver{engine};
    carpool::GameManager* gm = nullptr;

    Board(const carpool::BoardSceneSetup& setup) {
        gm = &carpool::buildBoardScene(engine, setup);
        carpool::buildCarSceneParts(engine);
        driver.step();
    }
};

// The scene's own values with the board's level; read once, outside the timing.
carpool::BoardSceneSetup setupFor(std::shared_ptr<LevelScriptable> level) {
    carpool::BoardSceneSetup setup = carpool::loadBoardSceneSetup();
    setup.authoredLevel = std::move(level);
    setup.data.selector.spawn = false;
    return setup;
}

void count(benchmark::State& state, const LevelScriptable& level) {
    int tubeCars = 0;
    for (const auto& t : level.field_tube) tubeCars += static_cast<int>(t.color.size());
    state.counters["side"] = limits::kMaxGridSide;
    state.counters["tube cars"] = tubeCars;
    state.counters["passengers"] = static_cast<double>(level.field_top.size());
}

void BM_LargestBoard_Build(benchmark::State& state) {
    platform::log::setStderrEnabled(false);
    const auto level = largestBoard(limits::kMaxGridSide);
    if (carpool::hasErrors(carpool::validateLevel(*level))) {
        state.SkipWithError("the largest board is not a valid level");
        return;
    }
    const carpool::BoardSceneSetup setup = setupFor(level);
    for (auto _ : state) {
        auto board = std::make_unique<Board>(setup);
        state.PauseTiming();
        if (!board->gm->boardBuilt()) state.SkipWithError("board not built");
        board.reset();  // tearing the scene down is not part of building it
        state.ResumeTiming();
    }
    count(state, *level);
    platform::log::setStderrEnabled(true);
}
BENCHMARK(BM_LargestBoard_Build)->Unit(benchmark::kMillisecond);

void BM_LargestBoard_Tap(benchmark::State& state) {
    platform::log::setStderrEnabled(false);
    const auto level = largestBoard(limits::kMaxGridSide);
    const carpool::BoardSceneSetup setup = setupFor(level);
    for (auto _ : state) {
        state.PauseTiming();
        auto board = std::make_unique<Board>(setup);
        // The car in the exit row's left corner: it can always leave.
        carpool::ClickableObject* car = nullptr;
        for (carpool::ClickableObject* c : board->gm->clickables) {
            if (c && c->field && c->field->x == 0 && c->field->y == limits::kMaxGridSide - 1) {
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
BENCHMARK(BM_LargestBoard_Tap)->Unit(benchmark::kMillisecond);

}  // namespace
