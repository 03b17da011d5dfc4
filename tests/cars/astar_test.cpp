// The stand-alone A* search: its grid, the mapping of world points, ties and obstacles.

#include <gtest/gtest.h>

#include "cars/astar.hpp"
#include "platform/backends/headless/headless_driver.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/input/collider.hpp"

namespace carpool {
namespace {

// The search takes layers as a bit mask, so layer 3 is the bit 1 << 3 = 8, and a box on layer 0
// isn't matched.
constexpr int kWallLayer = 3;

struct AStarScene {
    platform::Engine engine;
    AStar* search = nullptr;

    AStarScene() {
        search = &engine.createObject("AStar").addComponent<AStar>();
        search->obstacleMask = 1u << kWallLayer;
    }
    // A wall box covering the cell (x, y) of the grid centred on the origin.
    void wall(int x, int y, int layer = kWallLayer) {
        auto& o = engine.createObject("wall");
        o.transform.setPosition(centre(x, y));
        auto& box = o.addComponent<platform::BoxCollider>();
        // Smaller than the cell spacing of 1, so the box ends 0.1 short of its cell's edges and
        // doesn't make the neighbours unwalkable. Walls have to be placed before CreateGrid, as
        // the tests read walkable right after it.
        box.size = glm::vec3(0.8f);
        box.layer = layer;
    }
    static glm::vec3 centre(int x, int y) {
        // The 20 cells run from -9.5 for index 0 to 9.5 for index 19. The grid's y lies along the
        // world's z.
        return {static_cast<float>(x) - 9.5f, 0.0f, static_cast<float>(y) - 9.5f};
    }
    std::vector<glm::ivec2> path(glm::ivec2 from, glm::ivec2 to) {
        auto found = search->FindPath(centre(from.x, from.y), centre(to.x, to.y));
        std::vector<glm::ivec2> out;
        // No path becomes the single cell (-1, -1), because an empty list already means that start
        // and goal are the same cell.
        if (!found) return {{-1, -1}};
        for (AStar::Node* n : *found) out.push_back({n->gridX, n->gridY});
        return out;
    }
};

TEST(AStarSearch, TheSameCellGivesAnEmptyPath) {
    AStarScene s;
    s.search->CreateGrid();
    EXPECT_EQ(s.path({3, 3}, {3, 3}), std::vector<glm::ivec2>{});
}

TEST(AStarSearch, DiagonalStepsCostTwoSoTiesGoByHCostThenListOrder) {
    AStarScene s;
    s.search->CreateGrid();
    // Every route of Manhattan length 2 costs the same; the diagonal step's node has
    // hCost 0 and wins.
    EXPECT_EQ(s.path({0, 0}, {1, 1}), (std::vector<glm::ivec2>{{1, 1}}));
    // Straight: neighbours are scanned x -1..1, then y -1..1; of the nodes nearest the
    // goal the first one found is taken.
    const auto straight = s.path({0, 0}, {3, 0});
    EXPECT_EQ(straight.back(), glm::ivec2(3, 0));
    // Three cells for three steps: the path leaves out the start and ends with the goal.
    EXPECT_EQ(straight.size(), 3u);
    for (std::size_t i = 0; i < straight.size(); ++i)
        EXPECT_EQ(straight[i], glm::ivec2(static_cast<int>(i) + 1, 0));
}

TEST(AStarSearch, WallsOfTheMaskAreWalkedRoundOthersAreIgnored) {
    AStarScene s;
    // The wall fills column 5 from y 0 to 18, so the cell (5, 19) is the only way across.
    for (int y = 0; y < 19; ++y) s.wall(5, y);
    s.wall(6, 19, 0);  // another layer: not an obstacle
    s.search->CreateGrid();
    EXPECT_FALSE(s.search->at(5, 0).walkable);
    EXPECT_TRUE(s.search->at(5, 19).walkable);
    EXPECT_TRUE(s.search->at(6, 19).walkable);
    EXPECT_TRUE(s.search->at(4, 0).walkable);
    const auto path = s.path({0, 0}, {9, 0});
    // A failed search isn't empty here, as it gives (-1, -1); the check of the last cell below is
    // what catches it.
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.back(), glm::ivec2(9, 0));
    bool passedTheGap = false;
    for (glm::ivec2 p : path) {
        EXPECT_FALSE(p.x == 5 && p.y < 19);
        // A step moves at most one cell in x, so a route from x 0 to x 9 must enter column 5
        // somewhere, and the gap is the only cell allowed.
        passedTheGap = passedTheGap || (p.x == 5 && p.y == 19);
    }
    EXPECT_TRUE(passedTheGap);
}

TEST(AStarSearch, AnEnclosedGoalHasNoPath) {
    AStarScene s;
    // All eight neighbours are walled, the corners included because diagonal steps are allowed.
    // The goal cell itself stays open, so the search fails for want of a way in.
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (dx != 0 || dy != 0) s.wall(10 + dx, 10 + dy);
    s.search->CreateGrid();
    EXPECT_FALSE(s.search->FindPath(AStarScene::centre(0, 0), AStarScene::centre(10, 10)));
}

TEST(AStarSearch, PointsOutsideTheAreaMapToTheNearestEdgeCell) {
    AStarScene s;
    s.search->CreateGrid();
    // The axes are limited separately: x is far above the area and gives 19, z far below it and
    // gives 0.
    AStar::Node* far = s.search->NodeFromWorldPoint({100.0f, 0.0f, -100.0f});
    EXPECT_EQ(far->gridX, 19);
    EXPECT_EQ(far->gridY, 0);
    // (p + 10) / 20 * 19: 0 gives 9.5, which goes to the even 10; -10/19 gives 9.
    EXPECT_EQ(s.search->NodeFromWorldPoint({0.0f, 0.0f, 0.0f})->gridX, 10);
    EXPECT_EQ(s.search->NodeFromWorldPoint({-10.0f / 19.0f, 0.0f, 0.0f})->gridX, 9);
}

TEST(AStarSearch, TheGridFollowsTheComponentButTheLookupAssumesTheOrigin) {
    AStarScene s;
    s.search->transform().setPosition({100.0f, 0.0f, 0.0f});
    s.search->CreateGrid();
    EXPECT_EQ(s.search->at(0, 0).worldPosition, glm::vec3(90.5f, 0.0f, -9.5f));
    // This is the centre of cell 0 in the moved grid, yet the lookup gives (90.5 + 10) / 20 * 19,
    // about 95, limited to 19. World points match their cells only while the component is at the
    // origin.
    EXPECT_EQ(s.search->NodeFromWorldPoint({90.5f, 0.0f, -9.5f})->gridX, 19);
}

TEST(AStarSearch, BeforeItsFirstFrameItSearchesBetweenItsMarkersAndLogsTheLength) {
    platform::LogCapture log;
    AStarScene s;
    auto& start = s.engine.createObject("start");
    start.transform.setPosition(AStarScene::centre(2, 2));
    auto& goal = s.engine.createObject("goal");
    goal.transform.setPosition(AStarScene::centre(2, 6));
    s.search->startNode = &start;
    s.search->goalNode = &goal;
    // CreateGrid isn't called here: a single frame makes the component build its grid and search
    // between the markers.
    platform::HeadlessDriver(s.engine).step();
    EXPECT_EQ(log.count("4"), 1);
    // From (2, 2) to (2, 6) there are four steps, and without the start cell the path holds four
    // nodes, the number logged.
    ASSERT_EQ(s.search->pathFinded.size(), 4u);
    EXPECT_EQ(s.search->pathFinded.back()->gridY, 6);
}

}  // namespace
}  // namespace carpool
