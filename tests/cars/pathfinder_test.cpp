// The grid path search and the car's choice among the exit cells, on small boards.

#include <gtest/gtest.h>

#include "car_board.hpp"

namespace carpool::testing {
namespace {

using Cells = std::vector<glm::ivec2>;

const std::vector<Waypoint*>& query(CarBoard& board, glm::ivec2 from, glm::ivec2 to) {
    for (Waypoint* w : board.gm->wayPoints) w->ResetWaypoint();
    return Pathfinder::Instance->GetPath(board.cell(from.x, from.y)->waypoint,
                                         board.cell(to.x, to.y)->waypoint);
}

struct QueryCase {
    const char* name;
    std::vector<std::string> rows;
    glm::ivec2 from;
    glm::ivec2 to;
    Cells expected;
};

class PathQuery : public ::testing::TestWithParam<QueryCase> {};

TEST_P(PathQuery, ReturnsTheDescribedChain) {
    const QueryCase& c = GetParam();
    CarBoard board;
    board.build(c.rows);
    EXPECT_EQ(gridPositions(query(board, c.from, c.to)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PathQuery,
    ::testing::Values(
        QueryCase{"StartIsEnd", {"R"}, {0, 0}, {0, 0}, {{0, 0}}},
        QueryCase{"OneRowBelowAnEmptyExit", {".", "R"}, {0, 0}, {0, 1}, {{0, 0}, {0, 1}}},
        QueryCase{
            "StraightCorridor", {"#.#", "#.#", "#R#"}, {1, 0}, {1, 2}, {{1, 0}, {1, 1}, {1, 2}}},
        QueryCase{"EndHoldsACar", {"B", "R"}, {0, 0}, {0, 1}, {}},
        QueryCase{"EndHoldsABlock", {"#", "R"}, {0, 0}, {0, 1}, {}},
        QueryCase{"EndHoldsATube", {"T", "R"}, {0, 0}, {0, 1}, {}},
        QueryCase{"NeverThroughATube", {".", "T", "R"}, {0, 0}, {0, 2}, {}},
        QueryCase{"NeverThroughABlock", {".", "#", "R"}, {0, 0}, {0, 2}, {}},
        QueryCase{"NeverThroughAHole", {"...", ". .", " R "}, {1, 0}, {1, 2}, {}},
        QueryCase{"NeverThroughAnotherCar", {".", "B", "R"}, {0, 0}, {0, 2}, {}},
        // Right is looked at before left when the start is expanded.
        QueryCase{"EqualDetoursTakeTheRightSide",
                  {"...", ".#.", ".R."},
                  {1, 0},
                  {1, 2},
                  {{1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}}},
        // The same row: the start is left out.
        QueryCase{"SameRowTwoAlong", {"R.."}, {0, 0}, {2, 0}, {{1, 0}, {2, 0}}},
        QueryCase{"SameRowNextDoorLeavesTheEndAloneSoNothing", {"R."}, {0, 0}, {1, 0}, {}},
        QueryCase{"SameRowEndTakenGivesTheStartAloneWhichIsDropped", {"RB"}, {0, 0}, {1, 0}, {}},
        // A walkable end that the search never reached: the chain has a gap.
        QueryCase{"UnreachableEmptyEnd", {".#.", "#R#"}, {1, 0}, {0, 1}, {}},
        QueryCase{"UnreachableEmptyEndInTheSameRow", {"R#."}, {0, 0}, {2, 0}, {}},
        // Up comes first: the path climbs before it turns.
        QueryCase{"UpBeforeRight",
                  {"...", "...", "R.."},
                  {0, 0},
                  {2, 2},
                  {{0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}}}),
    [](const auto& info) { return std::string(info.param.name); });

struct ChoiceCase {
    const char* name;
    std::vector<std::string> rows;
    glm::ivec2 car;
    Cells expected;
};

class ExitChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(ExitChoice, ShortestPathWithTheLowestColumnOnTies) {
    const ChoiceCase& c = GetParam();
    CarBoard board;
    board.build(c.rows);
    ClickableObject* car = board.objectAt(c.car.x, c.car.y);
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(gridPositions(car->GetPath()), c.expected);
    EXPECT_EQ(car->IsClickable(), !c.expected.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, ExitChoice,
    ::testing::Values(
        ChoiceCase{"OnTheExitRowItsOwnCell", {"R..", "..."}, {0, 1}, {{0, 1}}},
        ChoiceCase{"OnTheExitRowBesideEmptyCells", {".R.", "..."}, {1, 1}, {{1, 1}}},
        ChoiceCase{"StraightUpIsShortest", {"...", "...", ".R."}, {1, 0}, {{1, 0}, {1, 1}, {1, 2}}},
        ChoiceCase{"EqualLengthsGoToTheLowerColumn",
                   {".#.", "...", "#R#"},
                   {1, 0},
                   {{1, 0}, {1, 1}, {0, 1}, {0, 2}}},
        ChoiceCase{"ALongerWayRoundBeatsNoWay",
                   {"#B.", "#..", "#R#"},
                   {1, 0},
                   {{1, 0}, {1, 1}, {2, 1}, {2, 2}}},
        ChoiceCase{"BoxedInHasNoPath", {"RB", "G."}, {0, 0}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PathQueryState, TheAnswerIsTheSearchersOwnListRefilledByTheNextQuery) {
    CarBoard board;
    board.build({"..", "R."});
    const std::vector<Waypoint*>& first = query(board, {0, 0}, {0, 1});
    EXPECT_EQ(gridPositions(first), (Cells{{0, 0}, {0, 1}}));
    query(board, {0, 0}, {1, 1});
    EXPECT_EQ(gridPositions(first), (Cells{{0, 0}, {0, 1}, {1, 1}}));
}

TEST(PathQueryState, WithoutTheResetTheMarksOfTheLastQueryBlockTheNext) {
    CarBoard board;
    board.build({".", "R"});
    ASSERT_FALSE(query(board, {0, 0}, {0, 1}).empty());
    // The end was made part of the path, so it is no longer walkable.
    EXPECT_TRUE(
        Pathfinder::Instance->GetPath(board.cell(0, 0)->waypoint, board.cell(0, 1)->waypoint)
            .empty());
}

TEST(PathQueryState, AnOverlappingWaypointIsSkippedWithAWarning) {
    CarBoard board;
    board.build({"..", "R."});
    // A second node claiming the cell (0, 1): the first one keeps it.
    Waypoint* stray = board.cell(1, 1)->waypoint;
    stray->pos = {0.0f, 1.0f};
    board.log.clear();
    for (Waypoint* w : board.gm->wayPoints) w->ResetWaypoint();
    const auto& path =
        Pathfinder::Instance->GetPath(board.cell(0, 0)->waypoint, board.cell(0, 1)->waypoint);
    ASSERT_EQ(board.log.count("Skipping overlapping block " + stray->gameObject().name()), 1);
    ASSERT_EQ(path.size(), 2u);
    EXPECT_EQ(path[1], board.cell(0, 1)->waypoint);
}

TEST(PathQueryState, AnExitCellWithoutAPathNodeLeadsNowhere) {
    // Level checks refuse holes on the exit row; the search still must not trip on one.
    CarBoard board;
    board.build({"..", "R."});
    board.cell(0, 1)->waypoint = nullptr;
    EXPECT_EQ(gridPositions(board.objectAt(0, 0)->GetPath()), (Cells{{0, 0}, {0, 1}, {1, 1}}));
}

TEST(PathQueryState, AMissingEndOrStartFindsNothing) {
    CarBoard board;
    board.build({".", "R"});
    EXPECT_TRUE(Pathfinder::Instance->GetPath(board.cell(0, 0)->waypoint, nullptr).empty());
    EXPECT_TRUE(Pathfinder::Instance->GetPath(nullptr, board.cell(0, 1)->waypoint).empty());
}

}  // namespace
}  // namespace carpool::testing
