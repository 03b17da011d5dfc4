// The win moment as the player sees it: after the last car fills, confetti is thrown up
// over the board and the coins won fly across the screen to the counter; none of it is
// there before, and the confetti is gone once the win panel has settled.

#include <gtest/gtest.h>

#include <string>

#include "picture.hpp"
#include "platform/ui/ui_layout.hpp"
#include "support/game_scene_run.hpp"

namespace carpool::testing {
namespace {

// The confetti's pink paper.
bool pink(glm::vec3 c) {
    return c.r > 0.85f && c.g > 0.35f && c.g < 0.55f && c.b > 0.68f;
}
// A coin's gold face.
bool gold(glm::vec3 c) {
    return c.r > 0.9f && c.g > 0.7f && c.g < 0.9f && c.b < 0.3f;
}

TEST(LevelEndPicture, ConfettiAndFlyingCoinsAreDrawnAfterTheLastCarFills) {
    GameSceneRun run;
    const glm::ivec2 size{720, 1280};
    run.engine->screen().resize(size.x, size.y);
    ASSERT_NO_FATAL_FAILURE(run.play(layoutOf({"R"}, {"RRR"})));
    run.tapCell(0, 0);
    ClickableObject* car = run.carAt(0, 0);
    ASSERT_TRUE(run.runUntil([&] { return car->collectableObjects.size() == 2; }, 600));

    // Everything but the counter's own coin, in pointer coordinates (origin top-left).
    const platform::GameObject* counter = run.canvasObject("CoinsPanel/pan_safeArea/CoinIcon");
    ASSERT_NE(counter, nullptr);
    const platform::ScreenRect icon = *platform::screenRectOf(*counter, run.screenSize());
    const int belowCounter = size.y - static_cast<int>(icon.min.y) + 4;
    auto goldAway = [&](const platform::PixelImage& image) {
        return render_test::count(image, gold, {0, belowCounter}, size);
    };

    const platform::PixelImage before = render_test::capture(*run.engine, size);
    if (before.width() == 0) GTEST_SKIP() << "no offscreen GL context here";
    EXPECT_EQ(render_test::count(before, pink), 0);
    EXPECT_EQ(goldAway(before), 0);

    ASSERT_TRUE(run.runUntil([&] { return !Kivo::IsGame(); }, 600));
    run.runFor(0.35f);
    const platform::PixelImage moment = render_test::capture(*run.engine, size);
    // A dozen pieces of pink paper at least, several coins on their way.
    EXPECT_GT(render_test::count(moment, pink), 12 * 100);
    EXPECT_GT(goldAway(moment), 3 * 1500);
    EXPECT_FALSE(run.shown("WinPanel"));

    ASSERT_TRUE(run.runUntil([&] { return run.shown("WinPanel"); }, 120));
    run.runFor(1.0f);
    const platform::PixelImage after = render_test::capture(*run.engine, size);
    EXPECT_EQ(render_test::count(after, pink), 0);
    // The counter shows the coins won.
    EXPECT_EQ(run.labelText("CoinsPanel/pan_safeArea/CoinLabel"), "10");
}

}  // namespace
}  // namespace carpool::testing
