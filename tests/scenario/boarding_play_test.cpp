// Whole levels played through the real game scene: start-up, the menu's PLAY button, taps
// on the screen, the end panels, coins and the save file.

#include <gtest/gtest.h>

#include "boarding/field_script.hpp"
#include "support/game_scene_run.hpp"

namespace carpool {
namespace {

using testing::BoardLayout;
using testing::GameSceneRun;

TEST(BoardingPlay, PlayStartsTheLevelAndATapSendsTheCarToTheFirstSlot) {
    GameSceneRun run;
    BoardLayout layout;
    layout.rows = {"R.", ".."};
    layout.columns = {"RRR"};
    ASSERT_NO_FATAL_FAILURE(run.start(layout));
    EXPECT_TRUE(run.shown("MenuPanel"));
    EXPECT_FALSE(Kivo::IsGame());
    run.pressPlay();
    EXPECT_TRUE(Kivo::IsGame());
    EXPECT_TRUE(run.shown("GamePanel"));
    EXPECT_FALSE(run.shown("MenuPanel"));

    ClickableObject* car = run.carAt(0, 1);
    ASSERT_NE(car, nullptr);
    run.tapCell(0, 1);
    EXPECT_EQ(car->myParkField, run.gm().field_middle[0]);
}

}  // namespace
}  // namespace carpool
