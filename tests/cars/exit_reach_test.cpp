// The way-out search from the exit row against the step-by-step model of the search with
// one query per exit cell: every car's answer and path on boards dealt at random.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "cars/exit_reach_check.hpp"

namespace carpool::testing {
namespace {

class ExitReachOnRandomBoards : public ::testing::TestWithParam<BoardDeal> {};

TEST_P(ExitReachOnRandomBoards, EveryCarGetsTheAnswerAndPathOfTheQueriesPerExitCell) {
    const BoardDeal& d = GetParam();
    std::mt19937 random(static_cast<unsigned>(d.width * 1000 + d.height * 10) +
                        static_cast<unsigned>(d.open * 100));
    ExitReach fast;
    for (int b = 0; b < d.boards; ++b) {
        const NotatedGrid g = notatedGrid(dealRows(d, random, true));
        fast.findReach(g.grid());
        const std::string problem = firstDisagreement(g, fast);
        ASSERT_TRUE(problem.empty()) << "board " << b << " of the deal:" << problem;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Deals, ExitReachOnRandomBoards,
    ::testing::Values(BoardDeal{1, 1, 0.5, 0.0, 20}, BoardDeal{1, 6, 0.6, 0.1, 60},
                      BoardDeal{7, 1, 0.5, 0.1, 60}, BoardDeal{3, 3, 0.5, 0.1, 200},
                      BoardDeal{5, 5, 0.3, 0.0, 150}, BoardDeal{5, 5, 0.6, 0.1, 150},
                      BoardDeal{5, 5, 0.85, 0.05, 150}, BoardDeal{8, 4, 0.5, 0.1, 80},
                      BoardDeal{10, 10, 0.45, 0.05, 40}, BoardDeal{10, 10, 0.7, 0.1, 20},
                      BoardDeal{4, 12, 0.6, 0.05, 40},
                      // The step-by-step model is slow on the largest.
                      BoardDeal{20, 20, 0.5, 0.05, 3}, BoardDeal{20, 20, 0.75, 0.05, 1}),
    [](const auto& info) { return dealName(info.param); });

// A rules model keeps one search for boards of every size: each answer is about the grid
// it was asked with.
TEST(ExitReach, AnswersStayWithTheirGridWhenTheSearchIsReused) {
    const NotatedGrid wide = notatedGrid({"R....", "#####", "....R"});
    const NotatedGrid small = notatedGrid({".", "R"});
    ExitReach search;
    search.findReach(wide.grid());
    ASSERT_EQ(search.findPath(small.grid(), 0, 0).size(), 2u);
    EXPECT_TRUE(search.canLeave(0, 2));
    EXPECT_FALSE(search.canLeave(4, 0));
    EXPECT_FALSE(search.canLeave(0, 0));  // on the small grid it could; here it is walled in
    search.findReach(small.grid());
    EXPECT_TRUE(search.canLeave(0, 0));
    EXPECT_FALSE(search.canLeave(0, 2));  // outside the small grid
}

TEST(ExitReach, AGridWhoseCellsDoNotFitItsSidesHasNoWayOut) {
    const std::vector<PathCell> cells(5, PathCell::Open);
    ExitReach search;
    for (const PathGrid grid : {PathGrid{2, 2, cells}, PathGrid{-1, -5, cells}, PathGrid{}}) {
        search.findReach(grid);
        EXPECT_FALSE(search.canLeave(0, 0));
        EXPECT_TRUE(search.findPath(grid, 0, 0).empty());
    }
    const NotatedGrid g = notatedGrid({"..", ".R"});
    EXPECT_TRUE(search.findPath(g.grid(), 2, 0).empty());
    EXPECT_TRUE(search.findPath(g.grid(), 0, -1).empty());
}

}  // namespace
}  // namespace carpool::testing
