// Faults the soak found, each kept as the board that shows it.

#include <gtest/gtest.h>

#include "cars/clickable_object.hpp"
#include "support/game_scene_run.hpp"

namespace carpool::testing {
namespace {

// Taps on the board while the menu was up sent cars off before PLAY; their boarding
// then ran without a level to win, and the level, started later, could never end. The
// menu now keeps taps from the board until PLAY.
TEST(SoakFound, ACarTappedOnTheMenuWaitsForPlay) {
    GameSceneRun run;
    const BoardLayout layout = layoutOf({"RB"}, {"RB", "RB", "RB"});
    ASSERT_NO_FATAL_FAILURE(run.start(layout));
    ASSERT_TRUE(run.runUntilRest());
    ASSERT_TRUE(run.shown("MenuPanel"));
    for (int x : {0, 1}) {
        const std::optional<play::TapRecord> tap = run.game.tapCell(x, 0);
        ASSERT_TRUE(tap);
        EXPECT_EQ(tap->result, play::TapResult::Nothing);
    }
    run.runFor(3.0f);
    for (int x : {0, 1}) {
        ClickableObject* car = run.carAt(x, 0);
        ASSERT_NE(car, nullptr);
        EXPECT_EQ(car->myParkField, nullptr);
        EXPECT_FALSE(car->IsDone());
    }

    run.pressPlay();
    run.tapCell(0, 0);
    run.tapCell(1, 0);
    ASSERT_TRUE(run.runUntil([&] { return run.game.ended(); }, 60 * 30));
    EXPECT_EQ(run.game.outcome(), play::Outcome::Won);
}

}  // namespace
}  // namespace carpool::testing
