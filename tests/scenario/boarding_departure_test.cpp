// Full cars leaving their slots, played through the real game scene: the drive-off's
// path and timing, the slot free at once for the next car, the count label, and taps on
// a leaving car or on the cell it left.

#include <gtest/gtest.h>

#include <string>

#include "boarding/field_script.hpp"
#include "cars/design_handler.hpp"
#include "platform/render/data/render_components.hpp"
#include "platform/ui/ui_components.hpp"
#include "support/game_scene_run.hpp"

namespace carpool {
namespace {

using testing::BoardLayout;
using testing::GameSceneRun;
using testing::layoutOf;

TEST(BoardingDeparture, AFullCarBacksOutTurnsAndDrivesTenUnitsRightThenDisappears) {
    GameSceneRun run;
    BoardLayout layout = layoutOf({"RB"}, {"R", "R", "R", "B"});
    ASSERT_NO_FATAL_FAILURE(run.play(layout));
    ClickableObject* red = run.carAt(0, 0);
    FieldScript* slot = run.gm().field_middle[0];
    run.tapCell(0, 0);
    ASSERT_TRUE(run.runUntil([&] { return red->IsDone(); }, 600));

    // Free at once, icon off, while the car still stands in it showing 3.
    const glm::vec3 p = red->transform().position();
    EXPECT_EQ(slot->clickableObject, nullptr);
    EXPECT_FALSE(slot->imgIcon->enabled());
    EXPECT_TRUE(red->isFull);
    EXPECT_EQ(red->myParkField, nullptr);
    EXPECT_TRUE(red->collectableObjects.empty());
    EXPECT_EQ(red->designHandler->txtCount->text, "3");
    EXPECT_FALSE(red->highlightEffect->on);

    // The next car tapped now takes the same slot.
    ClickableObject* blue = run.carAt(1, 0);
    run.tapCell(1, 0);
    EXPECT_EQ(blue->myParkField, slot);

    // 0.2 s after it was filled: one unit back and one to the right, facing right.
    const glm::vec3 turned = p + glm::vec3(1.0f, 0.0f, -1.0f);
    EXPECT_TRUE(run.runUntil(
        [&] { return glm::distance(red->transform().position(), turned) < 1e-4f; }, 13));
    EXPECT_GT(red->transform().forward().x, 0.9f);
    EXPECT_EQ(red->designHandler->txtCount->text, "3");
    // Then 10 units right at 10 units per second; hidden where it ends.
    run.runFor(0.5f);
    EXPECT_TRUE(red->gameObject().activeSelf());
    EXPECT_NEAR(red->transform().position().x, p.x + 1.0f + 5.0f, 0.2f);
    run.runFor(0.55f);
    EXPECT_FALSE(red->gameObject().activeSelf());
    EXPECT_LT(glm::distance(red->transform().position(), p + glm::vec3(11.0f, 0.0f, -1.0f)), 1e-3f);
}

TEST(BoardingDeparture, TheDeparturesSuccessReachesTheHapticDevice) {
    GameSceneRun run;
    ASSERT_NO_FATAL_FAILURE(run.play(layoutOf({"R"}, {"R", "R", "R"})));
    ClickableObject* red = run.carAt(0, 0);
    run.tapCell(0, 0);
    ASSERT_TRUE(run.runUntil([&] { return red->IsDone(); }, 600));
    run.runFrames(2);
    const platform::HapticWaveform success{{0, 0}, {20, 40}, {20, 0}, {80, 255}};
    int felt = 0;
    for (const auto& play : run.device->haptics.played) felt += play.waveform == success ? 1 : 0;
    EXPECT_EQ(felt, 1);
}

TEST(BoardingDeparture, ALeavingFullCarIgnoresTapsAndItsCellGoesToTheTubesNextCar) {
    GameSceneRun run;
    BoardLayout layout;
    // The tube below the exit cell puts its next car where the first one stood.
    layout.rows = {"R", "T"};
    layout.tubes = {{0, 0, 0, 1, {ColorType::Red}}};
    layout.columns = {"RRRRRR"};
    ASSERT_NO_FATAL_FAILURE(run.play(layout));
    ClickableObject* first = run.carAt(0, 1);
    run.tapCell(0, 1);
    ASSERT_TRUE(run.runUntil([&] { return first->IsDone(); }, 600));
    ClickableObject* next = run.carAt(0, 1);
    ASSERT_NE(next, first);
    ASSERT_TRUE(next->gameObject().activeSelf());

    // A tap on the leaving car: no refusal, no haptic, no slot.
    run.runFrames(3);
    GameManager::canPlayHaptic = true;
    const std::size_t haptics = run.device->haptics.played.size();
    run.tap(run.screenOf(testing::carTapPoint(*first)));
    EXPECT_FALSE(first->IsCantClickAnimationPlaying());
    EXPECT_EQ(run.device->haptics.played.size(), haptics);
    EXPECT_EQ(first->myParkField, nullptr);
    EXPECT_EQ(run.log.count("FULL") + run.log.count("NO PATH"), 0);

    // A tap on the cell it left sends the tube's car off, which boards the other three.
    run.tapCell(0, 1);
    EXPECT_EQ(next->myParkField, run.gm().field_middle[0]);
    EXPECT_FALSE(next->IsCantClickAnimationPlaying());
    // However often the clickable states are worked out, the leaving car is not offered.
    EXPECT_FALSE(first->IsClickable());
    EXPECT_FALSE(first->highlightEffect->on);
    ASSERT_TRUE(run.runUntil([&] { return !Kivo::IsGame(); }, 900));
    EXPECT_EQ(run.log.count("Kivo: level 1 won"), 1);
}

}  // namespace
}  // namespace carpool
