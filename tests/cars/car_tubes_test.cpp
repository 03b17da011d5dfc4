// Tubes: when they release, what the mouth looks like to the path search meanwhile, the
// order the cars come out in and the label.

#include <gtest/gtest.h>

#include "cars/tube_script.hpp"
#include "platform/render/data/render_components.hpp"
#include "platform/ui/ui_components.hpp"
#include "support/board_part.hpp"

namespace carpool::testing {
namespace {

// Tube at (0, 0) with its mouth above it at (0, 1).
BoardLayout tubeBelowMouth(std::vector<std::string> rows, std::vector<ColorType> colours) {
    BoardLayout layout;
    layout.rows = std::move(rows);
    layout.tubes = {{0, 0, 0, 1, std::move(colours)}};
    return layout;
}

TEST(Tube, AnEmptyMouthAtTheStartIsTakenAtOnceAndGetsItsCarHalfASecondLater) {
    BoardPart board;
    board.build(tubeBelowMouth({"..", "T."}, {ColorType::Red, ColorType::Blue}));
    ClickableObject* tube = board.objectAt(0, 0);
    ASSERT_EQ(tube->inside.size(), 2u);
    ClickableObject* first = tube->inside[0];
    // Taken from the first frame on, with the next car's colour, the car still hidden.
    EXPECT_EQ(board.cell(0, 1)->mechanicType, MechanicType::Color);
    EXPECT_EQ(board.cell(0, 1)->colorType, ColorType::Red);
    EXPECT_FALSE(first->gameObject().activeSelf());
    EXPECT_FALSE(first->IsClickable());

    // The first frame ran one step; the release is due 0.5 s after it.
    const int releaseFrames = static_cast<int>(0.5f / kStep);
    board.driver.runFrames(releaseFrames - 2);
    EXPECT_FALSE(first->gameObject().activeSelf());
    board.driver.runFrames(3);
    EXPECT_TRUE(first->gameObject().activeSelf());
    EXPECT_TRUE(first->IsClickable());
    EXPECT_EQ(tube->inside.size(), 1u);
    EXPECT_EQ(tube->tube->txt->text, "1");
    EXPECT_EQ(tube->tube->anim->currentState, "Shoot");
    EXPECT_EQ(tube->tube->psShoot->playCount, 1);
}

TEST(Tube, ABlockedMouthReleasesHalfASecondAfterItsCarLeavesAndBlocksPathsMeanwhile) {
    // The mouth (0, 1) holds a car; the car at (1, 0) can only leave through it or
    // through (1, 1), which is blocked.
    BoardPart board;
    board.build(tubeBelowMouth({"R#", "TG"}, {ColorType::Blue}));
    ClickableObject* tube = board.objectAt(0, 0);
    ClickableObject* waiting = tube->inside[0];
    board.runFor(1.0f);
    EXPECT_FALSE(waiting->gameObject().activeSelf());

    board.tapCell(0, 1);
    EXPECT_EQ(board.cell(0, 1)->mechanicType, MechanicType::Color);
    EXPECT_EQ(board.cell(0, 1)->colorType, ColorType::Blue);
    EXPECT_FALSE(board.objectAt(1, 0)->IsClickable());  // the mouth stays in the way
    board.runFor(0.4f);
    EXPECT_FALSE(waiting->gameObject().activeSelf());
    board.runFor(0.2f);
    EXPECT_TRUE(waiting->gameObject().activeSelf());
    EXPECT_EQ(tube->tube->txt->text, "0");
}

TEST(Tube, AMouthHoldingABlockNeverReleases) {
    BoardPart board;
    board.build(tubeBelowMouth({"#.", "T."}, {ColorType::Red}));
    board.runFor(2.0f);
    ClickableObject* tube = board.objectAt(0, 0);
    ASSERT_EQ(tube->inside.size(), 1u);
    EXPECT_FALSE(tube->inside[0]->gameObject().activeSelf());
    EXPECT_EQ(board.cell(0, 1)->mechanicType, MechanicType::Block);
}

TEST(Tube, CarsComeOutInTheOrderOfTheColourListAndTheLastLeavesZero) {
    BoardPart board;
    board.build(
        tubeBelowMouth({"..", "T."}, {ColorType::Yellow, ColorType::Blue, ColorType::Pink}));
    ClickableObject* tube = board.objectAt(0, 0);
    std::vector<ClickableObject*> expected = tube->inside;
    std::vector<std::string> labels;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        board.runFor(0.6f);
        ClickableObject* out = board.carAt(0, 1);
        ASSERT_EQ(out, expected[i]) << "release " << i;
        EXPECT_EQ(out->colorType, expected[i]->field->colorType);
        labels.push_back(tube->tube->txt->text);
        board.tapCell(0, 1);
        ASSERT_NE(out->myParkField, nullptr) << "release " << i;
    }
    EXPECT_EQ(expected[0]->colorType, ColorType::Yellow);
    EXPECT_EQ(expected[1]->colorType, ColorType::Blue);
    EXPECT_EQ(expected[2]->colorType, ColorType::Pink);
    EXPECT_EQ(labels, (std::vector<std::string>{"2", "1", "0"}));
    // Empty now: the mouth stays empty and further checks do nothing.
    board.runFor(1.0f);
    board.gm->CheckTubes();
    board.runFor(1.0f);
    EXPECT_EQ(board.cell(0, 1)->mechanicType, MechanicType::EMPTY);
    EXPECT_EQ(tube->tube->psShoot->playCount, 3);
}

TEST(Tube, ASecondCheckWhileReleasingDoesNotReleaseTwice) {
    BoardPart board;
    board.build(tubeBelowMouth({"..", "T."}, {ColorType::Red, ColorType::Blue}));
    board.gm->CheckTubes();
    board.gm->CheckTubes();
    board.runFor(0.6f);
    ClickableObject* tube = board.objectAt(0, 0);
    EXPECT_EQ(tube->inside.size(), 1u);
    EXPECT_EQ(tube->tube->psShoot->playCount, 1);
}

TEST(TubeScriptParts, RotateTurnsItsPartInWorldSpace) {
    BoardPart board;
    board.build(tubeBelowMouth({"..", "T."}, {}));
    TubeScript* visuals = board.objectAt(0, 0)->tube;
    visuals->Rotate({0.0f, 90.0f, 0.0f});
    const glm::vec3 euler = visuals->rotate->transform.eulerAngles();
    EXPECT_NEAR(euler.y, 90.0f, 1e-3f);
    visuals->SetText(7);
    EXPECT_EQ(visuals->txt->text, "7");
}

}  // namespace
}  // namespace carpool::testing
