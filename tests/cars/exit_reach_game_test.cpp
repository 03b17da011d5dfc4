// The game's clickable states and tap paths, which come from one search over the whole
// board, against the query per exit cell (Pathfinder::GetPathByColumns) in the real board
// scene: random boards of cars, blocks, tubes with their mouths, holes and empty cells,
// played by taps while cars leave, park and tubes put out their next car.

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "cars/exit_reach_check.hpp"
#include "support/board_part.hpp"

namespace carpool::testing {
namespace {

// Cells dealt at random, no hole on the exit row (a level may not have one); every tube
// gets a mouth next to it and one to three cars.
BoardLayout dealLayout(const BoardDeal& d, std::mt19937& random) {
    BoardLayout layout;
    layout.rows = dealRows(d, random, false);
    const glm::ivec2 sides[] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
    for (int r = 0; r < d.height; ++r) {
        for (int x = 0; x < d.width; ++x) {
            if (layout.rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(x)] != 'T')
                continue;
            const int y = d.height - 1 - r;
            glm::ivec2 mouth{x, y};
            for (int tries = 0; tries < 8 && mouth == glm::ivec2{x, y}; ++tries) {
                const glm::ivec2 m = glm::ivec2{x, y} + sides[random() % 4];
                if (m.x >= 0 && m.y >= 0 && m.x < d.width && m.y < d.height) mouth = m;
            }
            std::vector<ColorType> cars(1 + random() % 3, ColorType::Red);
            layout.tubes.push_back({x, y, mouth.x, mouth.y, cars});
        }
    }
    layout.needLevels.assign(8, 1);
    return layout;
}

std::string layoutText(const BoardLayout& layout, const std::vector<glm::ivec2>& taps) {
    std::ostringstream out;
    out << boardText(layout.rows) << "\ntubes (cell, mouth, cars):";
    for (const auto& t : layout.tubes)
        out << " {" << t.x << ", " << t.y << ", " << t.insideX << ", " << t.insideY << ", "
            << t.color.size() << "}";
    out << "\ntaps:" << cellsText(taps);
    return out.str();
}

// The first shown object whose clickable state or path differs from the query per exit
// cell, told; empty when all agree. The state is the one the last recheck left.
std::string firstDisagreement(BoardPart& board) {
    for (ClickableObject* car : board.gm->clickables) {
        if (!car->gameObject().activeSelf() || !car->field) continue;
        Waypoint* start = car->field->waypoint;
        const std::vector<glm::ivec2> perExitCell =
            gridPositions(Pathfinder::Instance->GetPathByColumns(start));
        const std::vector<glm::ivec2> fast = gridPositions(car->GetPath());
        const bool clickable = !car->isFull && !perExitCell.empty();
        if (fast == perExitCell && car->IsClickable() == clickable) continue;
        std::ostringstream out;
        out << "\nobject from (" << car->field->x << ", " << car->field->y << ") of kind "
            << mechanicTypeName(car->mechanicType) << ": path of the queries per exit cell"
            << cellsText(perExitCell) << ", game's path" << cellsText(fast) << ", shown as "
            << (car->IsClickable() ? "" : "not ") << "clickable";
        return out.str();
    }
    return {};
}

class ExitReachInTheGame : public ::testing::TestWithParam<BoardDeal> {};

TEST_P(ExitReachInTheGame, EveryCarIsClickableAndDrivesAsTheQueriesPerExitCellSay) {
    const BoardDeal& d = GetParam();
    std::mt19937 random(static_cast<unsigned>(d.width * 7919 + d.height * 31) +
                        static_cast<unsigned>(d.open * 1000));
    for (int b = 0; b < d.boards; ++b) {
        const BoardLayout layout = dealLayout(d, random);
        std::vector<glm::ivec2> taps;
        BoardPart board;
        board.build(layout);
        if (::testing::Test::HasFatalFailure()) return;
        auto check = [&](const char* when) {
            const std::string problem = firstDisagreement(board);
            if (!problem.empty())
                ADD_FAILURE() << when << ", board" << layoutText(layout, taps) << problem;
            return problem.empty();
        };
        if (!check("after the build")) return;
        for (int tap = 0; tap < d.taps; ++tap) {
            // A car still on its cell, clickable or not: refusals recheck too.
            std::vector<ClickableObject*> onTheGrid;
            for (ClickableObject* c : board.gm->clickables) {
                if (c->gameObject().activeSelf() && c->mechanicType == MechanicType::Color &&
                    !c->myParkField && c->field->mechanicType == MechanicType::Color)
                    onTheGrid.push_back(c);
            }
            if (onTheGrid.empty()) break;
            ClickableObject* car = onTheGrid[random() % onTheGrid.size()];
            taps.push_back({car->field->x, car->field->y});
            car->onTap();
            if (!check("right after the last tap")) return;
            board.runFor(0.6f);  // tubes put out their next car, cars park
            if (!check("0.6 s after the last tap")) return;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Deals, ExitReachInTheGame,
                         ::testing::Values(BoardDeal{3, 3, 0.4, 0.1, 12},
                                           BoardDeal{5, 4, 0.3, 0.05, 10},
                                           BoardDeal{6, 6, 0.5, 0.1, 8},
                                           BoardDeal{10, 10, 0.4, 0.05, 4},
                                           BoardDeal{10, 10, 0.65, 0.1, 4},
                                           // The queries per exit cell are slow on the largest.
                                           BoardDeal{20, 20, 0.5, 0.05, 1, 4}),
                         [](const auto& info) { return dealName(info.param); });

// Two waypoints claiming one cell (an exit cell's moved onto another), an exit cell whose
// record names no waypoint while one stands there, and a waypoint off whole coordinates
// (the queries drop any path through it as broken): the queries per exit cell see what a
// search over plain cells cannot, and the game keeps their answers.
TEST(ExitReachInTheGame, OddWaypointsKeepTheAnswersOfTheQueriesPerExitCell) {
    {
        BoardPart board;
        board.build({"...", "...", "R.."});
        board.cell(2, 2)->waypoint->pos = {0.0f, 1.0f};
        board.gm->CheckClickableObjectsCanFindPath();
        EXPECT_EQ(firstDisagreement(board), "");
    }
    {
        BoardPart board;
        board.build({"..", "R."});
        board.cell(0, 1)->waypoint = nullptr;
        board.gm->CheckClickableObjectsCanFindPath();
        EXPECT_EQ(firstDisagreement(board), "");
    }
    {
        BoardPart board;
        board.build({"...", "...", ".R."});
        board.cell(1, 1)->waypoint->pos = {1.5f, 1.0f};
        board.gm->CheckClickableObjectsCanFindPath();
        EXPECT_EQ(firstDisagreement(board), "");
    }
}

}  // namespace
}  // namespace carpool::testing
