// Boards replayed tap by tap at fixed frames, on the board part of the game scene in
// play: seeded random play found each of them breaking a board rule or never ending.
// After every frame the rules must hold.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "boarding/board_invariants.hpp"
#include "shell/kivo.hpp"
#include "support/board_part.hpp"

namespace carpool {
namespace {

using testing::BoardLayout;
using testing::BoardPart;

struct Tap {
    int x;
    int y;
    int frame;  // frames run before the tap's press
};

// Plays the taps and then `frames` frames in all; returns the first broken rule seen.
std::string replay(BoardPart& board, const std::vector<Tap>& taps, int frames) {
    Kivo::SetIsGame(true);
    int frame = 0;
    auto step = [&]() -> std::string {
        board.driver.step();
        ++frame;
        std::vector<std::string> broken = BrokenBoardInvariants(*board.gm);
        return broken.empty() ? "" : "frame " + std::to_string(frame) + ": " + broken.front();
    };
    for (const Tap& tap : taps) {
        while (frame < tap.frame) {
            if (std::string broken = step(); !broken.empty()) return broken;
        }
        board.tapCell(tap.x, tap.y);
        frame += 2;
    }
    while (frame < frames) {
        if (std::string broken = step(); !broken.empty()) return broken;
    }
    return "";
}

TEST(BoardingReplay, AFrontTakenToJumpDuringItsWalksDelayLeavesItsColumnAtOnce) {
    // A slot's check gave a front a late walk (index 4: 1 s of delay) behind fronts that
    // other slots had claimed; a later walker to the same slot arrived first, and the
    // front jumped from its column while its walk still waited.
    BoardPart board;
    BoardLayout layout;
    layout.rows = {"RRRRR", ".RR.R", ".RRR.", "R..RR"};
    layout.columns = {"RRRRRRRRR", "RRRRRRRRRRR", "RRRRRRR", "RRRRR", "RRRRRRRRRR"};
    layout.needLevels = {1, 1, 1, 1};
    board.build(layout);
    const std::vector<Tap> taps{{2, 3, 37},  {4, 3, 62},  {1, 3, 81},  {2, 2, 84},  {3, 1, 93},
                                {1, 2, 115}, {2, 1, 121}, {0, 3, 134}, {2, 1, 139}, {4, 2, 151},
                                {3, 1, 153}, {2, 1, 167}, {3, 3, 169}};
    EXPECT_EQ(replay(board, taps, 60 * 30), "");
}

}  // namespace
}  // namespace carpool
