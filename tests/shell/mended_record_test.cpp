// A save record no game could have written, played through the real game: a negative
// level counter used to lock every slot and refuse every tap for ever. It is mended when
// read, and the level plays to its end as level 1.

#include <gtest/gtest.h>

#include "support/game_scene_run.hpp"

namespace carpool {
namespace {

using testing::BoardLayout;
using testing::GameSceneRun;

TEST(MendedRecord, ANegativeSavedLevelIsReadAsLevelOneAndTheBoardPlays) {
    GameSceneRun run;
    BoardLayout layout;
    layout.rows = {"R"};
    layout.columns = {"RRR"};
    layout.level = -4;  // the saved counter -5
    ASSERT_NO_FATAL_FAILURE(run.play(layout, -7));
    EXPECT_TRUE(run.log.contains(": level -5 is below 0; read as 0"));
    EXPECT_TRUE(run.log.contains(": coins -7 is below 0; read as 0"));
    EXPECT_EQ(run.labelText("CoinsPanel/pan_safeArea/CoinLabel"), "0");

    ClickableObject* car = run.carAt(0, 0);
    ASSERT_NE(car, nullptr);
    run.tapCell(0, 0);
    EXPECT_EQ(car->myParkField, run.gm().field_middle[0]);  // the first slot is open
    ASSERT_TRUE(run.runUntil([&] { return run.shown("WinPanel"); }, 60 * 10));
    run.frame();
    EXPECT_EQ(run.labelText("WinPanel/pan_safeArea/LevelLabel"), "LEVEL 1 COMPLETED!");
    EXPECT_EQ(run.savedRecord(), (SaveData{false, 0, 1, 10}));
}

}  // namespace
}  // namespace carpool
