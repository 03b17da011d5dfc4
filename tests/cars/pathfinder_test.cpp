// The grid path search and the car's choice among the exit cells, on small boards.

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <random>
#include <utility>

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
    BoardPart board;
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

// The search written out step by step as described, on copies of the nodes: a map from
// grid position to node, a queue whose membership is tested by scanning it. The game's
// search keeps its own faster collections and must give the same answers.
struct ReferenceSearch {
    struct Node {
        glm::ivec2 pos;
        bool walkable = true;
        bool explored = false;
        int from = -1;
    };
    std::vector<Node> nodes;
    std::map<std::pair<int, int>, int> grid;
    std::deque<int> queue;
    std::vector<int> path;

    std::vector<glm::ivec2> run(BoardPart& board, int start, int end) {
        nodes.clear();
        grid.clear();
        queue.clear();
        path.clear();
        for (Waypoint* w : board.gm->wayPoints) nodes.push_back({w->GetGridPos()});
        for (int i = 0; i < static_cast<int>(nodes.size()); ++i) {
            Node& n = nodes[static_cast<std::size_t>(i)];
            if (board.cell(n.pos.x, n.pos.y)->mechanicType != MechanicType::EMPTY)
                n.walkable = false;
            grid.try_emplace({n.pos.x, n.pos.y}, i);
        }
        const glm::ivec2 dirs[] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
        queue.push_back(start);
        bool running = true;
        while (!queue.empty() && running) {
            const int centre = queue.front();
            queue.pop_front();
            if (centre == end) running = false;
            if (running) {
                for (glm::ivec2 d : dirs) {
                    const glm::ivec2 p = at(centre).pos + d;
                    auto found = grid.find({p.x, p.y});
                    if (found == grid.end()) continue;
                    Node& n = at(found->second);
                    if (n.explored ||
                        std::find(queue.begin(), queue.end(), found->second) != queue.end() ||
                        !n.walkable)
                        continue;
                    queue.push_back(found->second);
                    n.from = centre;
                }
            }
            at(centre).explored = true;
        }
        const bool sameRow = at(start).pos.y == at(end).pos.y;
        if (at(end).walkable) {
            add(end);
            for (int w = at(end).from; w != start && w != -1; w = at(w).from) add(w);
            if (!sameRow) add(start);
            std::reverse(path.begin(), path.end());
        } else if (sameRow) {
            add(start);
        }
        if (path.size() == 1 && !(path[0] == start && path[0] == end)) path.clear();
        for (std::size_t i = 1; i < path.size(); ++i) {
            if (glm::distance(glm::vec2(at(path[i - 1]).pos), glm::vec2(at(path[i]).pos)) > 1.0f) {
                path.clear();
                break;
            }
        }
        std::vector<glm::ivec2> out;
        for (int i : path) out.push_back(at(i).pos);
        return out;
    }

  private:
    Node& at(int i) { return nodes[static_cast<std::size_t>(i)]; }
    void add(int i) {
        path.push_back(i);
        at(i).walkable = false;
    }
};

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
    ReferenceSearch reference;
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
            for (int s = 0; s < static_cast<int>(points.size()); ++s) {
                for (int e = 0; e < static_cast<int>(points.size()); ++e) {
                    if (points[static_cast<std::size_t>(e)]->GetGridPos().y != board.height() - 1)
                        continue;
                    for (Waypoint* w : points) w->ResetWaypoint();
                    const auto& got = Pathfinder::Instance->GetPath(
                        points[static_cast<std::size_t>(s)], points[static_cast<std::size_t>(e)]);
                    ASSERT_EQ(gridPositions(got), reference.run(board, s, e))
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
    ReferenceSearch reference;
    const std::vector<glm::ivec2> expected = reference.run(board, s, e);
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
