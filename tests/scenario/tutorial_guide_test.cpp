// The first levels' guidance as the player meets it: on a tutorial level the finger hand
// stands over the car the hint would tap, tapping at it, and goes once the player has
// sent a car off; past the tutorials no hand shows.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "content/hint/hint_script.hpp"
#include "platform/ui/ui_layout.hpp"
#include "support/game_scene_run.hpp"

namespace carpool {
namespace {

using testing::BoardLayout;
using testing::GameSceneRun;
using testing::layoutOf;

// Two cars that can both leave.
BoardLayout twoCars(int level) {
    BoardLayout layout = layoutOf({"RB"}, {"BBBRRR"});
    layout.level = level;
    return layout;
}

struct Guided {
    GameSceneRun run;

    platform::GameObject* hand() const { return run.canvasObject("GuideLayer/GuideHand"); }
    bool handShown() const { return hand() && hand()->activeInHierarchy(); }
    // The fingertip, in pointer coordinates (pixels from the top-left corner).
    glm::vec2 fingertip() const {
        const platform::ScreenRect r = *platform::screenRectOf(*hand(), run.screenSize());
        return {r.center().x, run.screenSize().y - r.center().y};
    }
    // The guidance's own, quiet hint.
    const HintScript& hint() const { return *hand()->parent()->getComponent<HintScript>(); }
};

TEST(TutorialGuide, OnATutorialLevelTheHandPointsAtTheHintedCarUntilACarIsSent) {
    Guided guided;
    GameSceneRun& run = guided.run;
    ASSERT_NO_FATAL_FAILURE(run.start(twoCars(1)));
    run.runFor(1.0f);
    EXPECT_FALSE(guided.handShown());  // not in the menu
    run.pressPlay();
    ASSERT_TRUE(run.runUntil([&] { return guided.handShown(); }, 120));

    const ClickableObject* hinted = guided.hint().hintedCar();
    ASSERT_NE(hinted, nullptr);
    // Over the car, tapping at it: the fingertip keeps near it and moves.
    const glm::vec2 car = run.screenOf(hinted->transform().position());
    float nearest = 1e9f, farthest = 0.0f;
    for (int frame = 0; frame < 60; ++frame) {
        run.frame();
        ASSERT_TRUE(guided.handShown()) << "frame " << frame;
        const float d = glm::distance(guided.fingertip(), car);
        nearest = std::min(nearest, d);
        farthest = std::max(farthest, d);
    }
    // The player's own hint shows nothing unasked.
    EXPECT_FALSE(run.engine->find("Hint")->find("HintMarker")->activeInHierarchy());
    const float height = run.screenSize().y;
    EXPECT_LT(nearest, 0.005f * height);
    EXPECT_LT(farthest, 0.03f * height);
    EXPECT_GT(farthest - nearest, 0.005f * height);

    const int x = hinted->field->x;
    run.tapCell(x, 0);
    run.runFrames(2);
    EXPECT_FALSE(guided.handShown());
    // It does not come back for the rest of the level, the other car played too.
    ASSERT_TRUE(run.runUntil([&] { return run.atRest() || guided.handShown(); }, 60 * 30));
    EXPECT_FALSE(guided.handShown());
    run.tapCell(1 - x, 0);
    ASSERT_TRUE(run.runUntil([&] { return !Kivo::IsGame() || guided.handShown(); }, 60 * 30));
    EXPECT_FALSE(guided.handShown());
}

TEST(TutorialGuide, ATutorialLevelThatCannotBeWonIsLeftToThePlayerWithoutANotice) {
    Guided guided;
    GameSceneRun& run = guided.run;
    // Four cars whose passengers come last-out-first, each needing a slot of its own:
    // three slots cannot win it.
    BoardLayout layout = layoutOf({"R", "B", "Y", "L"}, {"LLLYYYBBBRRR"});
    layout.level = 1;
    ASSERT_NO_FATAL_FAILURE(run.play(layout));
    run.runFor(1.0f);
    ASSERT_TRUE(guided.hint().lastHint());
    EXPECT_EQ(guided.hint().lastHint()->kind, solver::Hint::Kind::CannotWin);
    EXPECT_FALSE(guided.handShown());
    EXPECT_FALSE(run.shown("GamePanel/pan_safeArea/CannotWinNotice"));
    // The player's taps reach the cars.
    ClickableObject* top = run.carAt(0, 3);
    run.tapCell(0, 3);
    EXPECT_NE(top->myParkField, nullptr);
}

TEST(TutorialGuide, PastTheTutorialsNoHandShows) {
    Guided guided;
    GameSceneRun& run = guided.run;
    ASSERT_NO_FATAL_FAILURE(run.play(twoCars(3)));
    for (int frame = 0; frame < 180; ++frame) {
        run.frame();
        ASSERT_FALSE(guided.handShown()) << "frame " << frame;
    }
    EXPECT_EQ(guided.hint().hintedCar(), nullptr);
}

}  // namespace
}  // namespace carpool
