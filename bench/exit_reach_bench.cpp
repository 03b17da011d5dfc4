// The way-out search over plain cells alone (board/exit_reach.hpp), as a rules model runs
// it once per board state: which cars can leave, and one car's path, on the winding
// corridor of largest_board.hpp.

#include <benchmark/benchmark.h>

#include <vector>

#include "board/exit_reach.hpp"
#include "largest_board.hpp"
#include "platform/files/data_limits.hpp"

namespace {

using carpool::PathCell;

std::vector<PathCell> corridorCells(int side) {
    std::vector<PathCell> cells;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x)
            cells.push_back(carpool::bench::corridor(x, y, side) ? PathCell::Open
                                                                 : PathCell::Taken);
    }
    return cells;
}

// The search from the exit row and every cell's answer read back.
void BM_ExitReach_EveryCell(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    const std::vector<PathCell> cells = corridorCells(side);
    const carpool::PathGrid grid{side, side, cells};
    carpool::ExitReach search;
    int leaving = 0;
    for (auto _ : state) {
        search.findReach(grid);
        leaving = 0;
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) leaving += search.canLeave(x, y) ? 1 : 0;
        }
        benchmark::DoNotOptimize(leaving);
    }
    state.counters["leaving"] = leaving;
}

// The longest path there is: from (0, 0), the corridor's far end.
void BM_ExitReach_LongestPath(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    const std::vector<PathCell> cells = corridorCells(side);
    const carpool::PathGrid grid{side, side, cells};
    carpool::ExitReach search;
    std::size_t steps = 0;
    for (auto _ : state) {
        steps = search.findPath(grid, 0, 0).size();
        benchmark::DoNotOptimize(steps);
    }
    state.counters["path"] = static_cast<double>(steps);
}

void exitReachSides(benchmark::internal::Benchmark* b) {
    b->Arg(5)->Arg(10)->Arg(20)->Arg(platform::limits::kMaxGridSide);
    b->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_ExitReach_EveryCell)->Apply(exitReachSides);
BENCHMARK(BM_ExitReach_LongestPath)->Apply(exitReachSides);

}  // namespace
