// Taps on the board, delivered through the screen and the camera: departure, the
// refusals and their log lines, and what a tap on anything but a car does.

#include <gtest/gtest.h>

#include "cars/design_handler.hpp"
#include "platform/render/data/render_components.hpp"
#include "support/board_part.hpp"

namespace carpool::testing {
namespace {

TEST(CarTap, AClickableCarReservesTheLeftmostSlotEmptiesItsCellAndDrivesOff) {
    BoardPart board;
    // The first row is the exit row, so of two rows the R stands at y = 1 and needs no other cell
    // to be free to get out.
    board.build({"R.", ".."});
    ClickableObject* car = board.objectAt(0, 1);
    ASSERT_TRUE(car->IsClickable());
    board.tapCell(0, 1);

    FieldScript* slot = board.gm->field_middle[0];
    EXPECT_EQ(car->myParkField, slot);
    EXPECT_EQ(slot->clickableObject, car);
    EXPECT_TRUE(slot->isMoving);
    EXPECT_EQ(board.cell(0, 1)->mechanicType, MechanicType::EMPTY);
    EXPECT_EQ(board.cell(0, 1)->colorType, ColorType::Null);
    EXPECT_TRUE(car->designHandler->anim->getBool("active"));
    EXPECT_TRUE(car->designHandler->anim->getBool("move"));
    EXPECT_EQ(board.hapticCount(), 1u);
    EXPECT_FALSE(board.log.contains("NO PATH"));
    EXPECT_FALSE(board.log.contains("FULL"));
}

TEST(CarTap, TheCellEmptiesAtOnceSoTheCarBehindIsClickableAfterTheSameTap) {
    BoardPart board;
    // A column one cell wide: R at y = 2 blocks B at y = 1, which blocks G at y = 0. Each car can
    // only leave through the cell above it, so one departure frees one car and no more.
    board.build({"R", "B", "G"});
    ClickableObject* behind = board.objectAt(0, 1);
    ClickableObject* last = board.objectAt(0, 0);
    ASSERT_FALSE(behind->IsClickable());
    board.tapCell(0, 2);
    EXPECT_TRUE(behind->IsClickable());
    EXPECT_EQ(behind->transform().localScale(), glm::vec3(1.05f));
    EXPECT_TRUE(behind->highlightEffect->on);
    EXPECT_FALSE(last->IsClickable());
    // And the one after it, once that one has gone too.
    board.tapCell(0, 1);
    EXPECT_TRUE(last->IsClickable());
}

TEST(CarTap, NoFreeSlotRefusesWithFullAndKeepsTheHighlight) {
    BoardLayout layout;
    // One row puts both cars on the exit row, so each has a path and the second can only be
    // refused for want of a slot.
    layout.rows = {"RB"};
    layout.needLevels = {1, 5};  // the second slot is locked
    BoardPart board;
    board.build(layout);
    board.tapCell(0, 0);
    ClickableObject* second = board.objectAt(1, 0);
    // Counted after the first car's departure, so the + 1 at the end is the refusal's own haptic.
    const std::size_t hapticsBefore = board.hapticCount();
    board.tapCell(1, 0);
    EXPECT_EQ(board.log.count("FULL"), 1);
    EXPECT_EQ(second->myParkField, nullptr);
    EXPECT_EQ(board.gm->field_middle[1]->clickableObject, nullptr);
    // The refusal leaves the cell untouched: were it emptied first, the path search would lead
    // other cars through one that is still standing there.
    EXPECT_EQ(board.cell(1, 0)->mechanicType, MechanicType::Color);
    EXPECT_TRUE(second->IsClickable());
    EXPECT_TRUE(second->highlightEffect->on);
    EXPECT_TRUE(second->IsCantClickAnimationPlaying());
    EXPECT_EQ(board.hapticCount(), hapticsBefore + 1);
}

TEST(CarTap, APathLostSinceTheLastCheckRefusesWithNoPathAndRefreshes) {
    BoardPart board;
    board.build({".", "R"});
    ClickableObject* car = board.objectAt(0, 0);
    ASSERT_TRUE(car->IsClickable());
    // The exit closes without a new check.
    board.gm->SetField(0, 1, MechanicType::Block, ColorType::Null);
    // IsClickable still holds the answer of the last check, so the tap gets past it and fails on
    // the path itself. A car already shown as not clickable is turned away before that and logs
    // nothing, as the next test checks.
    board.tapCell(0, 0);
    EXPECT_EQ(board.log.count("NO PATH"), 1);
    EXPECT_EQ(car->myParkField, nullptr);
    EXPECT_TRUE(car->IsCantClickAnimationPlaying());
    EXPECT_FALSE(car->IsClickable());
    EXPECT_EQ(car->transform().localScale(), glm::vec3(1.0f));
}

TEST(CarTap, ARefusalDuringARunningRefusalShowsAndPlaysNothing) {
    BoardPart board;
    board.build({"B", "R"});
    ClickableObject* car = board.objectAt(0, 0);
    ASSERT_FALSE(car->IsClickable());
    board.tapCell(0, 0);
    EXPECT_EQ(board.hapticCount(), 1u);
    EXPECT_TRUE(car->emojiIcon->activeSelf());
    EXPECT_TRUE(car->IsCantClickAnimationPlaying());

    board.runFor(0.3f);
    // Read while the refusal is running, so that the icon's scale can show whether the second tap
    // began its animation again.
    const glm::vec3 iconScale = car->emojiIcon->transform.localScale();
    board.tapCell(0, 0);
    EXPECT_EQ(board.hapticCount(), 1u);
    EXPECT_EQ(car->emojiIcon->transform.localScale(), iconScale);  // not restarted

    // 0.3 s and 0.5 s make 0.8 s since the first tap, enough for the refusal to end; the next tap
    // then counts as a new one.
    board.runFor(0.5f);
    EXPECT_FALSE(car->IsCantClickAnimationPlaying());
    EXPECT_FALSE(car->emojiIcon->activeSelf());
    board.tapCell(0, 0);
    EXPECT_EQ(board.hapticCount(), 2u);
    // A car that is not clickable is refused silently, and nothing is re-checked.
    EXPECT_FALSE(board.log.contains("NO PATH"));
    EXPECT_FALSE(board.log.contains("FULL"));
}

TEST(CarTap, TapsOnBlocksTubesAndEmptyCellsDoNothing) {
    BoardPart board;
    board.build({"#T.", "R.."});
    struct Target {
        int x, y;
    };
    for (Target t : {Target{0, 1}, Target{1, 1}, Target{2, 1}, Target{2, 0}}) {
        ClickableObject* object = board.objectAt(t.x, t.y);
        board.tapCell(t.x, t.y);
        object->onTap();  // even when the tap reaches the object itself
        EXPECT_EQ(object->myParkField, nullptr) << t.x << "," << t.y;
        EXPECT_FALSE(object->IsCantClickAnimationPlaying()) << t.x << "," << t.y;
    }
    EXPECT_EQ(board.hapticCount(), 0u);
    for (FieldScript* slot : board.gm->field_middle) EXPECT_EQ(slot->clickableObject, nullptr);
    EXPECT_EQ(board.cell(0, 1)->mechanicType, MechanicType::Block);
    EXPECT_EQ(board.cell(1, 1)->mechanicType, MechanicType::Multi);
    EXPECT_EQ(board.cell(2, 1)->mechanicType, MechanicType::EMPTY);
    EXPECT_FALSE(board.log.contains("NO PATH"));
    EXPECT_FALSE(board.log.contains("FULL"));
}

TEST(CarTap, APressOnOneCarReleasedOnAnotherIsNoTap) {
    BoardPart board;
    // Both cars are on the exit row and free to leave, so only the change of object between press
    // and release can keep them in place.
    board.build({"RB"});
    board.driver.pointerDown(board.screenOfCell(0, 0));
    board.driver.step();
    board.driver.pointerUp(board.screenOfCell(1, 0));
    board.driver.step();
    EXPECT_EQ(board.objectAt(0, 0)->myParkField, nullptr);
    EXPECT_EQ(board.objectAt(1, 0)->myParkField, nullptr);
}

// A car that has left keeps its cell record; a tube refills that cell at once.
TEST(CarTap, ACarThatHasLeftIgnoresTapsWhenATubeRefillsItsCell) {
    BoardLayout layout;
    layout.rows = {"R.", "T."};
    layout.tubes = {{0, 0, 0, 1, {ColorType::Blue}}};
    BoardPart board;
    board.build(layout);
    ClickableObject* gone = board.objectAt(0, 1);
    board.tapCell(0, 1);
    ASSERT_EQ(gone->myParkField, board.gm->field_middle[0]);
    // The record of the car's old cell says Color again, just as if the car were still there, so
    // the cell alone cannot tell the car that it has gone.
    ASSERT_EQ(board.cell(0, 1)->mechanicType, MechanicType::Color);  // the tube's next car
    const std::size_t haptics = board.hapticCount();
    GameManager::canPlayHaptic = true;
    gone->onTap();
    EXPECT_EQ(gone->myParkField, board.gm->field_middle[0]);
    // A second departure would have taken this slot, the leftmost one still free.
    EXPECT_EQ(board.gm->field_middle[1]->clickableObject, nullptr);
    EXPECT_EQ(board.hapticCount(), haptics);
}

TEST(CarTap, AtATubesMouthThatWasEmptyTheTapGoesToTheReleasedCar) {
    BoardLayout layout;
    layout.rows = {"..", "T."};
    layout.tubes = {{0, 0, 0, 1, {ColorType::Blue}}};
    BoardPart board;
    board.build(layout);
    // The release is due 0.5 s after the mouth is claimed, so 0.6 s is past it.
    board.runFor(0.6f);
    ClickableObject* released = board.carAt(0, 1);
    // Two objects now belong to cell (0, 1): the one built with the board and the car from the
    // tube.
    ClickableObject* emptyObject = board.objectAt(0, 1);
    ASSERT_NE(released, nullptr);
    ASSERT_NE(released, emptyObject);
    ASSERT_TRUE(released->IsClickable());

    board.tapCell(0, 1);
    EXPECT_EQ(released->myParkField, board.gm->field_middle[0]);
    // The empty cell's object shows nothing and takes no tap, not even one sent to it.
    GameManager::canPlayHaptic = true;
    board.runFor(0.6f);  // nothing left in the tube: the mouth stays empty
    // The cell is made to look as if it holds a car, so the refusal has to come from the object
    // and not from its cell.
    board.gm->SetField(0, 1, MechanicType::Color, ColorType::Red);
    emptyObject->onTap();
    EXPECT_EQ(emptyObject->myParkField, nullptr);
    EXPECT_EQ(board.gm->field_middle[1]->clickableObject, nullptr);
}

}  // namespace
}  // namespace carpool::testing
