// Whole levels played through the real game scene: start-up, the menu's PLAY button, taps
// on the screen, the end panels, coins, the save file and the publisher SDK.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "boarding/field_script.hpp"
#include "support/game_scene_run.hpp"

namespace carpool {
namespace {

using testing::BoardLayout;
using testing::GameSceneRun;
using testing::layoutOf;

std::vector<std::string> sdkNotifications(const GameSceneRun& run) {
    std::vector<std::string> out;
    for (const auto& n : run.device->publisherSdk.notifications())
        out.push_back(n.kind + " " + std::to_string(n.level));
    return out;
}

// The end panel replaces the game panel `delay` seconds from now, not before.
void expectPanelAfter(GameSceneRun& run, const std::string& panel, float delay) {
    run.runFor(delay - 0.05f);
    EXPECT_FALSE(run.shown(panel));
    run.runFor(0.1f);
    EXPECT_TRUE(run.shown(panel));
    EXPECT_FALSE(run.shown("GamePanel"));
}

TEST(BoardingPlay, PlayStartsTheLevelAndATapSendsTheCarToTheFirstSlot) {
    GameSceneRun run;
    BoardLayout layout = layoutOf({"R.", ".."}, {"RRR"});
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
    BoardLayout layout = layoutOf({"RB"}, {"RB", "RB", "RB"});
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
    // The level went up and the coins were added, in one write: a process killed between
    // two writes would keep the level with its coins unpaid.
    EXPECT_EQ(run.log.count("Kivo: saving level 3, coins 15"), 1);
    EXPECT_EQ(run.log.count("Kivo: saving level 3, coins 5"), 0);
    const SaveData saved = run.savedRecord();
    EXPECT_EQ(saved.level, 3);
    EXPECT_EQ(saved.coins, 15);
    EXPECT_EQ(saved, *Kivo::SaveData);
    std::ifstream file(run.saveFile(), std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file),
                                          std::istreambuf_iterator<char>()};
    EXPECT_EQ(bytes, encodeSaveData(saved));
    EXPECT_EQ(run.labelText("CoinsPanel/pan_safeArea/CoinLabel"), "15");
    EXPECT_EQ(run.labelText("WinPanel/pan_safeArea/CoinsWonLabel"), "10");
    EXPECT_EQ(sdkNotifications(run),
              (std::vector<std::string>{"LevelStarted 3", "LevelCompleted 3"}));

    expectPanelAfter(run, "WinPanel", 1.0f);
    EXPECT_EQ(run.labelText("WinPanel/pan_safeArea/LevelLabel"), "LEVEL 3 COMPLETED!");
    // The full car still drives off (0.2 s + 1 s) and is gone after it.
    EXPECT_TRUE(blue->gameObject().activeSelf());
    run.runFor(0.2f);
    EXPECT_FALSE(blue->gameObject().activeSelf());
    // Ended once: the board left behind (free slots, nobody waiting) is not lost as well.
    run.runFor(1.0f);
    EXPECT_EQ(run.log.count("Kivo: level 3 won"), 1);
    EXPECT_EQ(run.log.count("Kivo: level 3 lost"), 0);
}

TEST(BoardingPlay, AFreeLockedSlotDoesNotSaveABoardWhoseOpenSlotsAreTaken) {
    GameSceneRun run;
    BoardLayout layout = layoutOf({"RB"}, {"BBB"});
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

    expectPanelAfter(run, "LosePanel", 0.5f);
    EXPECT_EQ(run.labelText("LosePanel/pan_safeArea/LevelLabel"), "LEVEL 1 FAILED!");
    EXPECT_EQ(run.labelText("LosePanel/pan_safeArea/ReasonLabel"), "No free parking space");
    EXPECT_EQ(run.labelText("CoinsPanel/pan_safeArea/CoinLabel"), "5");
}

TEST(BoardingPlay, ABoardWithEveryOpenSlotLockedIsLostAsSoonAsItIsPlayed) {
    // Nothing can ever park, so no boarding check would run and end the level: the
    // player would be left tapping cars that are refused for ever.
    GameSceneRun run;
    BoardLayout layout = layoutOf({"R"}, {"RRR"});
    layout.needLevels = {2, 3};
    ASSERT_NO_FATAL_FAILURE(run.start(layout));
    run.runFor(1.0f);
    EXPECT_TRUE(run.shown("MenuPanel"));
    EXPECT_EQ(run.log.count("Kivo: level 1 lost"), 0);

    run.pressPlay();
    run.runFrames(1);
    EXPECT_FALSE(Kivo::IsGame());
    EXPECT_EQ(run.log.count("Kivo: level 1 lost"), 1);
    expectPanelAfter(run, "LosePanel", 0.5f);
    EXPECT_EQ(run.labelText("LosePanel/pan_safeArea/ReasonLabel"),
              "No parking space opens before a later level");
    EXPECT_EQ(sdkNotifications(run), (std::vector<std::string>{"LevelStarted 1", "LevelFailed 1"}));
}

TEST(BoardingPlay, TheHapticGateOpensInPlayAndLetsOneHapticThroughPerTenthOfASecond) {
    GameSceneRun run;
    // Nobody of the cars' colours waits, so no boarding pops play haptics of their own.
    BoardLayout layout = layoutOf({"RYO", "BGK"}, {"L"});
    ASSERT_NO_FATAL_FAILURE(run.start(layout));
    // Closed when the program starts; open once 0.1 s of game-scene frames have passed.
    EXPECT_FALSE(GameManager::canPlayHaptic);
    run.runFor(0.12f);
    EXPECT_TRUE(GameManager::canPlayHaptic);
    run.pressPlay();
    run.runFor(0.12f);

    const auto& played = run.device->haptics.played;
    const std::size_t before = played.size();  // the PLAY button may have played one
    run.tapCell(0, 1);                         // the red car leaves
    ASSERT_EQ(played.size(), before + 1);
    EXPECT_EQ(played.back().waveform,
              (platform::HapticWaveform{{0, 0}, {40, 120}}));  // medium impact
    EXPECT_FALSE(GameManager::canPlayHaptic);
    run.tapCell(1, 0);  // a blocked car refused at once: its haptic is dropped
    EXPECT_TRUE(run.carAt(1, 0)->IsCantClickAnimationPlaying());
    EXPECT_EQ(played.size(), before + 1);
    run.runFor(0.1f);
    run.tapCell(2, 0);  // another refused 0.13 s later: this one plays
    EXPECT_EQ(played.size(), before + 2);
}

}  // namespace
}  // namespace carpool
