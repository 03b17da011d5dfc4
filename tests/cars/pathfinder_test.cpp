// The grid path search and the car's choice among the exit cells, on small boards.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "cars/exit_reach_check.hpp"
#include "cars/path_search_model.hpp"
#include "support/board_part.hpp"

namespace carpool::testing {
namespace {

using Cells = std::vector<glm::ivec2>;

const std::vector<Waypoint*>& query(BoardPart& board, glm::ivec2 from, glm::ivec2 to) {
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
    BoardPart board;
    board.build(c.rows);
    EXPECT_EQ(gridPositions(query(board, c.from, c.to)), c.expected);
}

const QueryCase kQueryCases[] = {
    QueryCase{"StartIsEnd", {"R"}, {0, 0}, {0, 0}, {{0, 0}}},
    QueryCase{"OneRowBelowAnEmptyExit", {".", "R"}, {0, 0}, {0, 1}, {{0, 0}, {0, 1}}},
    QueryCase{"StraightCorridor", {"#.#", "#.#", "#R#"}, {1, 0}, {1, 2}, {{1, 0}, {1, 1}, {1, 2}}},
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
              {{0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}}}};

INSTANTIATE_TEST_SUITE_P(Table, PathQuery, ::testing::ValuesIn(kQueryCases),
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
    BoardPart board;
    board.build(c.rows);
    ClickableObject* car = board.objectAt(c.car.x, c.car.y);
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(gridPositions(car->GetPath()), c.expected);
    EXPECT_EQ(car->IsClickable(), !c.expected.empty());
}

const ChoiceCase kChoiceCases[] = {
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
    ChoiceCase{"BoxedInHasNoPath", {"RB", "G."}, {0, 0}, {}}};

INSTANTIATE_TEST_SUITE_P(Table, ExitChoice, ::testing::ValuesIn(kChoiceCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The search from the exit row gives every cell of the boards above the answer and the
// path of the per-exit-cell search.
TEST(ExitReachOnTheTableBoards, EveryCarGetsTheAnswerAndPathOfTheQueriesPerExitCell) {
    std::vector<std::vector<std::string>> boards;
    for (const QueryCase& c : kQueryCases) boards.push_back(c.rows);
    for (const ChoiceCase& c : kChoiceCases) boards.push_back(c.rows);
    ExitReach fast;
    for (const auto& rows : boards) {
        const NotatedGrid g = notatedGrid(rows);
        fast.findReach(g.grid());
        EXPECT_EQ(firstDisagreement(g, fast), "");
    }
}

// The board as the model reads it: the nodes of GameManager::wayPoints, the kind of the
// cell under each, and the node of each exit cell.
PathSearchModel::Board modelOf(BoardPart& board) {
    PathSearchModel::Board m;
    const auto& points = board.gm->wayPoints;
    for (Waypoint* w : points) {
        const glm::ivec2 p = w->GetGridPos();
        m.nodes.push_back(p);
        m.onEmptyCell.push_back(board.gm->field_bottom.contains(p.x, p.y) &&
                                board.cell(p.x, p.y)->mechanicType == MechanicType::EMPTY);
    }
    for (int x = 0; x < board.width(); ++x) {
        const auto found =
            std::find(points.begin(), points.end(), board.cell(x, board.height() - 1)->waypoint);
        m.exits.push_back(found == points.end() ? -1 : static_cast<int>(found - points.begin()));
    }
    return m;
}

// Every start (cars and the empty cells that departed cars search from) to every exit
// cell, on boards whose cells are dealt at random from a fixed seed, holes included.
TEST(PathQueryModel, EveryQueryOnRandomBoardsMatchesTheStepByStepSearch) {
    const std::vector<std::vector<std::string>> shapes = {
        {"....", "....", "....", "...."}, {".....", ". ...", "... .", "  ..."},       {"......"},
        {".", ".", ".", ".", "."},        {"...", "...", "...", "...", "...", "..."},
    };
    std::mt19937 random(20240607u);
    const MechanicType kinds[] = {MechanicType::EMPTY, MechanicType::EMPTY, MechanicType::EMPTY,
                                  MechanicType::Color, MechanicType::Color, MechanicType::Block,
                                  MechanicType::Multi};
    int compared = 0;
    for (const auto& rows : shapes) {
        BoardPart board;
        board.build(rows);
        const auto& points = board.gm->wayPoints;
        for (int round = 0; round < 40; ++round) {
            for (Waypoint* w : points) {
                const glm::ivec2 p = w->GetGridPos();
                const MechanicType k = kinds[random() % std::size(kinds)];
                board.gm->SetField(p.x, p.y, k,
                                   k == MechanicType::Color ? ColorType::Red : ColorType::Null);
            }
            PathSearchModel reference(modelOf(board));
            for (int s = 0; s < static_cast<int>(points.size()); ++s) {
                for (int e = 0; e < static_cast<int>(points.size()); ++e) {
                    if (points[static_cast<std::size_t>(e)]->GetGridPos().y != board.height() - 1)
                        continue;
                    for (Waypoint* w : points) w->ResetWaypoint();
                    const auto& got = Pathfinder::Instance->GetPath(
                        points[static_cast<std::size_t>(s)], points[static_cast<std::size_t>(e)]);
                    ASSERT_EQ(gridPositions(got), reference.query(s, e))
                        << "board " << rows.size() << " rows, round " << round << ", from " << s
                        << " to " << e;
                    ++compared;
                }
            }
        }
    }
    EXPECT_GT(compared, 0);
}

// Two nodes on one cell: the search keeps the first in its map, but may start from the
// other one, which must not hide the first from the search.
TEST(PathQueryModel, AStartSharingItsCellWithAnotherNodeStillFindsThatNode) {
    BoardPart board;
    board.build({"...", "..."});
    // The node of (2, 1), created after that of (0, 1), is moved onto (0, 1).
    Waypoint* stray = board.cell(2, 1)->waypoint;
    stray->pos = {0.0f, 1.0f};
    Waypoint* exit = board.cell(0, 1)->waypoint;
    const auto& points = board.gm->wayPoints;
    const int s = static_cast<int>(std::find(points.begin(), points.end(), stray) - points.begin());
    const int e = static_cast<int>(std::find(points.begin(), points.end(), exit) - points.begin());
    PathSearchModel reference(modelOf(board));
    const std::vector<glm::ivec2> expected = reference.query(s, e);
    ASSERT_FALSE(expected.empty());
    for (Waypoint* w : points) w->ResetWaypoint();
    EXPECT_EQ(gridPositions(Pathfinder::Instance->GetPath(stray, exit)), expected);
}

TEST(PathQueryState, TheAnswerIsTheSearchersOwnListRefilledByTheNextQuery) {
    BoardPart board;
    board.build({"..", "R."});
    const std::vector<Waypoint*>& first = query(board, {0, 0}, {0, 1});
    EXPECT_EQ(gridPositions(first), (Cells{{0, 0}, {0, 1}}));
    query(board, {0, 0}, {1, 1});
    EXPECT_EQ(gridPositions(first), (Cells{{0, 0}, {0, 1}, {1, 1}}));
}

TEST(PathQueryState, WithoutTheResetTheMarksOfTheLastQueryBlockTheNext) {
    BoardPart board;
    board.build({".", "R"});
    ASSERT_FALSE(query(board, {0, 0}, {0, 1}).empty());
    // The end was made part of the path, so it is no longer walkable.
    EXPECT_TRUE(
        Pathfinder::Instance->GetPath(board.cell(0, 0)->waypoint, board.cell(0, 1)->waypoint)
            .empty());
}

TEST(PathQueryState, AnOverlappingWaypointIsSkippedWithAWarning) {
    BoardPart board;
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
    BoardPart board;
    board.build({"..", "R."});
    board.cell(0, 1)->waypoint = nullptr;
    EXPECT_EQ(gridPositions(board.objectAt(0, 0)->GetPath()), (Cells{{0, 0}, {0, 1}, {1, 1}}));
}

TEST(PathQueryState, AMissingEndOrStartFindsNothing) {
    BoardPart board;
    board.build({".", "R"});
    EXPECT_TRUE(Pathfinder::Instance->GetPath(board.cell(0, 0)->waypoint, nullptr).empty());
    EXPECT_TRUE(Pathfinder::Instance->GetPath(nullptr, board.cell(0, 1)->waypoint).empty());
}

}  // namespace
}  // namespace carpool::testing
