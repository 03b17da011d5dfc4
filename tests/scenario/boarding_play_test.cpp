// Whole levels played through the real game scene: start-up, the menu's PLAY button, taps
// on the screen, the end panels, coins, the save file and the publisher SDK.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "boarding/field_script.hpp"
#include "support/game_scene_run.hpp"

namespace carpool {
namespace {

using testing::BoardLayout;
using testing::GameSceneRun;

std::vector<std::string> sdkNotifications(const GameSceneRun& run) {
    std::vector<std::string> out;
    for (const auto& n : run.device->publisherSdk.notifications())
        out.push_back(n.kind + " " + std::to_string(n.level));
    return out;
}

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

TEST(BoardingPlay, TheLastCarFilledWinsAtOncePaysCoinsSavesAndShowsTheWinPanelASecondLater) {
    GameSceneRun run;
    BoardLayout layout;
    layout.rows = {"RB"};
    layout.columns = {"RB", "RB", "RB"};
    layout.level = 3;
    ASSERT_NO_FATAL_FAILURE(run.play(layout, 5));
    EXPECT_EQ(run.labelText("CoinsPanel/pan_safeArea/CoinLabel"), "5");
    ClickableObject* red = run.carAt(0, 0);
    ClickableObject* blue = run.carAt(1, 0);

    run.tapCell(0, 0);
    ASSERT_TRUE(run.runUntil([&] { return red->IsDone(); }, 600));
    EXPECT_TRUE(Kivo::IsGame());
    run.tapCell(1, 0);
    ASSERT_TRUE(run.runUntil([&] { return !Kivo::IsGame(); }, 600));

    // Won the moment the blue car holds three, before it has moved off its slot.
    EXPECT_TRUE(blue->IsDone());
    EXPECT_TRUE(blue->gameObject().activeSelf());
    const glm::vec3 parked =
        run.gm().field_middle[0]->transform().position() - glm::vec3(0, 0, 0.2f);
    EXPECT_LT(glm::distance(blue->transform().position(), parked), 1e-3f);
    // The level went up, then the coins were added; both are in the file.
    const SaveData saved = run.savedRecord();
    EXPECT_EQ(saved.level, 3);
    EXPECT_EQ(saved.coins, 15);
    EXPECT_EQ(Kivo::SaveData->coins, 15);
    EXPECT_EQ(run.labelText("CoinsPanel/pan_safeArea/CoinLabel"), "15");
    EXPECT_EQ(run.labelText("WinPanel/pan_safeArea/CoinsWonLabel"), "10");
    EXPECT_EQ(sdkNotifications(run),
              (std::vector<std::string>{"LevelStarted 3", "LevelCompleted 3"}));

    run.runFor(0.95f);
    EXPECT_FALSE(run.shown("WinPanel"));
    run.runFor(0.1f);
    EXPECT_TRUE(run.shown("WinPanel"));
    EXPECT_FALSE(run.shown("GamePanel"));
    EXPECT_EQ(run.labelText("WinPanel/pan_safeArea/LevelLabel"), "LEVEL 3 COMPLETED!");
    // The full car still drives off (0.2 s + 1 s) and is gone after it.
    EXPECT_TRUE(blue->gameObject().activeSelf());
    run.runFor(0.2f);
    EXPECT_FALSE(blue->gameObject().activeSelf());
    EXPECT_EQ(run.log.count("Kivo: level 3 won"), 1);
}

TEST(BoardingPlay, AFreeLockedSlotDoesNotSaveABoardWhoseOpenSlotsAreTaken) {
    GameSceneRun run;
    BoardLayout layout;
    layout.rows = {"RB"};
    layout.columns = {"BBB"};
    layout.needLevels = {1, 2};
    ASSERT_NO_FATAL_FAILURE(run.play(layout, 5));
    EXPECT_TRUE(run.gm().field_middle[1]->locked->activeSelf());

    run.tapCell(0, 0);
    // Nobody of its colour: the car parks and the level is lost there and then.
    ClickableObject* red = run.carAt(0, 0);
    ASSERT_TRUE(run.runUntil([&] { return red->atPark; }, 600));
    EXPECT_FALSE(Kivo::IsGame());
    EXPECT_EQ(run.log.count("Kivo: level 1 lost"), 1);
    EXPECT_EQ(sdkNotifications(run), (std::vector<std::string>{"LevelStarted 1", "LevelFailed 1"}));
    const SaveData saved = run.savedRecord();
    EXPECT_EQ(saved.level, 0);
    EXPECT_EQ(saved.coins, 5);

    run.runFor(0.45f);
    EXPECT_FALSE(run.shown("LosePanel"));
    run.runFor(0.1f);
    EXPECT_TRUE(run.shown("LosePanel"));
    EXPECT_FALSE(run.shown("GamePanel"));
    EXPECT_EQ(run.labelText("LosePanel/pan_safeArea/LevelLabel"), "LEVEL 1 FAILED!");
    EXPECT_EQ(run.labelText("CoinsPanel/pan_safeArea/CoinLabel"), "5");
}

}  // namespace
}  // namespace carpool
