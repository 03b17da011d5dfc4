// A departing car's three legs, its parking place and turn, and which road crossings
// park it.

#include <gtest/gtest.h>

#include "cars/design_handler.hpp"
#include "platform/render/data/render_components.hpp"
#include "platform/spline/spline_follower.hpp"
#include "platform/spline/spline_road.hpp"
#include "platform/tween/tween.hpp"
#include "support/board_part.hpp"

namespace carpool::testing {
namespace {

// Plays a departing car on a real board scene, tap by tap and frame by frame, and checks where it
// stands and how long it took. A test builds a board from text rows, taps cells, and steps the
// driver through framesUntil until a state shows: the follower's follow() turning true means the
// car has joined the road, atPark means it stands at its slot. Frame counts times kStep are
// compared with distance over moveSpeed. Road crossings are sometimes raised by hand on the slot's
// trigger, so the parking reaction can be tested from a known position.
void expectNear(glm::vec3 actual, glm::vec3 expected, float tolerance) {
    // Each axis is checked on its own, so a tolerance of 0.25 admits a point up to about 0.43 away
    // along the diagonal.
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Frames run until the condition holds, or -1.
int framesUntil(BoardPart& board, const std::function<bool()>& condition, int max = 1200) {
    // The condition is tested before each step, so the result is the number of steps already run,
    // and 0 when it holds on entry.
    for (int i = 0; i < max; ++i) {
        if (condition()) return i;
        board.driver.step();
    }
    // The state after the last step is not tested again: a condition that first holds after
    // exactly max steps still gives -1. Callers therefore assert the result is at least 0 before
    // using it as a time.
    return -1;
}

TEST(CarTravel, TheGridPathThenTheStepOntoTheRoadTakeTheirDistancesAtMoveSpeed) {
    BoardPart board;
    board.build({".", "R"});
    ClickableObject* car = board.objectAt(0, 0);
    const glm::vec3 start = board.cell(0, 0)->waypoint->transform().position();
    const glm::vec3 exit = board.cell(0, 1)->waypoint->transform().position();
    const glm::vec3 onRoad = board.gm->spline->project(exit).position;
    // A duration in seconds, not a length: both distances are added and divided by the speed.
    const float legs =
        (glm::distance(start, exit) + glm::distance(exit, onRoad)) / SettingsScript::moveSpeed;

    board.tapCell(0, 0);
    // Reaching the exit waypoint ends the grid leg; the small distance allowed absorbs float
    // error.
    const int firstLeg = framesUntil(
        board, [&] { return glm::distance(car->transform().position(), exit) < 1e-3f; });
    ASSERT_GE(firstLeg, 0);
    // Counting resumes from the frame where the first leg ended, so the two counts add up without
    // overlap.
    const int frames = framesUntil(board, [&] { return car->splineFollower->follow(); });
    ASSERT_GE(frames, 0);
    // With 10 frames for the first leg and 5 for the second, 16 steps are compared with the
    // expected time, give or take three steps.
    EXPECT_NEAR((static_cast<float>(firstLeg + frames) + 1.0f) * kStep, legs, 3 * kStep);
    expectNear(car->transform().position(), onRoad, 0.25f);
    EXPECT_FLOAT_EQ(car->splineFollower->followSpeed, SettingsScript::moveSpeed);
}

// Rows are written exit row first, so blue stands at (0, 1), straight in front of red at (0, 0).
TEST(CarTravel, ACarSentOffDuringItsRefusalJoltDrivesStraightOut) {
    BoardPart board;
    board.build({"B", "R"});
    ClickableObject* car = board.objectAt(0, 0);
    board.tapCell(0, 0);  // refused: the blue car is in the way, the red one jolts
    board.tapCell(0, 1);  // the blue car leaves, the red one is free
    board.tapCell(0, 0);  // sent off while the jolt would still run
    ASSERT_NE(car->myParkField, nullptr);
    // Read before any frame runs, so the first step is held to the rule too. A jolt still playing
    // would pull the car back and make z drop; the 1e-4 slack covers rounding.
    float lastZ = car->transform().position().z;
    for (int i = 0; i < 6; ++i) {
        board.driver.step();
        const float z = car->transform().position().z;
        EXPECT_GE(z, lastZ - 1e-4f) << "frame " << i;
        lastZ = z;
    }
}

// The car's cell is itself on the exit row, so there is no grid leg and the drive onto the road
// must start with the tap, before any frame.
TEST(CarTravel, AOneCellPathGoesStraightToTheSecondLeg) {
    BoardPart board;
    board.build({"R."});
    ClickableObject* car = board.objectAt(0, 0);
    const glm::vec3 cellPos = car->transform().position();
    const glm::vec3 onRoad = board.gm->spline->project(cellPos).position;
    board.tapCell(0, 0);
    EXPECT_TRUE(platform::tween::isTweening(car->transform()));
    const int frames = framesUntil(board, [&] { return car->splineFollower->follow(); });
    ASSERT_GE(frames, 0);
    EXPECT_NEAR(static_cast<float>(frames + 1) * kStep,
                glm::distance(cellPos, onRoad) / SettingsScript::moveSpeed, 3 * kStep);
}

TEST(CarTravel, AParkedCarStandsShortOfItsSlotTurnedHalfRound) {
    BoardPart board;
    board.build({"R."});
    ClickableObject* car = board.objectAt(0, 0);
    FieldScript* slot = board.gm->field_middle[0];
    board.tapCell(0, 0);
    // The tap alone reserves the slot: isMoving is set before any frame runs and is cleared once
    // the car has parked.
    ASSERT_TRUE(slot->isMoving);
    ASSERT_GE(framesUntil(board, [&] { return car->atPark; }), 0);

    expectNear(car->transform().position(),
               slot->transform().position() - glm::vec3(0.0f, 0.0f, 0.2f), 1e-3f);
    expectNear(car->transform().localEulerAngles(), {0.0f, 180.0f, 0.0f}, 1e-3f);
    EXPECT_FALSE(slot->isMoving);
    EXPECT_FALSE(car->splineFollower->follow());
    EXPECT_FALSE(car->designHandler->anim->getBool("move"));
    EXPECT_TRUE(car->designHandler->anim->hasTrigger("stop"));
    EXPECT_GE(car->designHandler->psActive->playCount, 1);
    // Further taps on a parked car are ignored.
    board.tapCell(0, 0);
    // The slot must still hold the same car after the extra tap.
    EXPECT_EQ(slot->clickableObject, car);
}

TEST(CarTravel, TheDriveIntoTheSlotTakesItsDistanceAtMoveSpeed) {
    BoardPart board;
    board.build({"R."});
    ClickableObject* car = board.objectAt(0, 0);
    FieldScript* slot = board.gm->field_middle[0];
    board.tapCell(0, 0);
    ASSERT_GE(framesUntil(board, [&] { return car->splineFollower->follow(); }), 0);
    // Its own slot's crossing, raised where the car stands now.
    const glm::vec3 from = car->transform().position();
    // The parking place lies 0.2 short of the slot along z; leaving that out would make the
    // expected time too long or too short.
    const glm::vec3 to = slot->transform().position() - glm::vec3(0.0f, 0.0f, 0.2f);
    ClickableObject::GetTrigger(board.gm->spline, 0, 0)->onCross.raise(car->splineFollower);
    // The crossing must stop the follower at once, otherwise road movement would compete with the
    // drive into the slot and from would no longer be the starting point.
    ASSERT_FALSE(car->splineFollower->follow());
    const int frames = framesUntil(board, [&] { return car->atPark; });
    ASSERT_GE(frames, 0);
    // No extra frame is added here, because counting starts right after the crossing was raised.
    EXPECT_NEAR(static_cast<float>(frames) * kStep,
                glm::distance(from, to) / SettingsScript::moveSpeed, 1.5f * kStep);
    expectNear(car->transform().position(), to, 1e-3f);
}

TEST(CarTravel, EachCarParksAtItsOwnSlotPassingTheOthersTriggers) {
    BoardPart board;
    board.build({"RBG"});
    ClickableObject* cars[] = {board.objectAt(0, 0), board.objectAt(1, 0), board.objectAt(2, 0)};
    // Right to left: the first car to go takes the leftmost slot, the last the rightmost.
    board.tapCell(2, 0);
    board.tapCell(1, 0);
    board.tapCell(0, 0);
    ASSERT_GE(
        framesUntil(board, [&] { return cars[0]->atPark && cars[1]->atPark && cars[2]->atPark; }),
        0);
    for (int i = 0; i < 3; ++i) {
        FieldScript* slot = cars[i]->myParkField;
        // Slots are handed out in tap order: cars[2] went first and has slot 0, cars[1] slot 1,
        // cars[0] slot 2, hence 2 - i.
        EXPECT_EQ(slot, board.gm->field_middle[static_cast<std::size_t>(2 - i)]);
        expectNear(cars[i]->transform().position(),
                   slot->transform().position() - glm::vec3(0.0f, 0.0f, 0.2f), 1e-3f);
    }
}

TEST(CarTravel, AnotherCarCrossingOurSlotsTriggerDoesNotParkUs) {
    BoardPart board;
    board.build({"RB"});
    ClickableObject* ours = board.objectAt(0, 0);
    // This car is never tapped, so it has no drive of its own; its follower merely serves as a
    // foreign one for the trigger.
    ClickableObject* other = board.objectAt(1, 0);
    board.tapCell(0, 0);
    ASSERT_GE(framesUntil(board, [&] { return ours->splineFollower->follow(); }), 0);

    platform::SplineTrigger* park = ClickableObject::GetTrigger(board.gm->spline, 0, 0);
    ASSERT_NE(park, nullptr);
    park->onCross.raise(other->splineFollower);
    EXPECT_EQ(ours->triggedField, nullptr);
    EXPECT_EQ(other->triggedField, nullptr);
    EXPECT_TRUE(ours->splineFollower->follow());
    EXPECT_FALSE(platform::tween::isTweening(ours->transform()));

    // Its own crossing does.
    park->onCross.raise(ours->splineFollower);
    EXPECT_EQ(ours->triggedField, nullptr);
    // Parking shows as the follower stopping and a tween starting on the car, both within the
    // raise itself.
    EXPECT_FALSE(ours->splineFollower->follow());
    EXPECT_TRUE(platform::tween::isTweening(ours->transform()));
}

TEST(CarTravel, AnotherSlotsTriggerDoesNotParkUsEither) {
    BoardPart board;
    board.build({"R."});
    ClickableObject* car = board.objectAt(0, 0);
    board.tapCell(0, 0);
    ASSERT_GE(framesUntil(board, [&] { return car->splineFollower->follow(); }), 0);
    // The car holds slot 0, so the trigger of slot 1 must leave it on the road. A crossing without
    // a follower must be ignored as well.
    ClickableObject::GetTrigger(board.gm->spline, 0, 1)->onCross.raise(car->splineFollower);
    EXPECT_TRUE(car->splineFollower->follow());
    ClickableObject::GetTrigger(board.gm->spline, 0, 1)->onCross.raise(nullptr);
    EXPECT_TRUE(car->splineFollower->follow());
}

TEST(CarTravel, WithRoadBoardingOnACarWithNothingReservedStillParks) {
    BoardLayout layout;
    layout.rows = {"R."};
    layout.midToTop = true;
    BoardPart board;
    board.build(layout);
    ClickableObject* car = board.objectAt(0, 0);
    board.tapCell(0, 0);
    ASSERT_GE(framesUntil(board, [&] { return car->atPark; }), 0);
    EXPECT_EQ(car->myParkField, board.gm->field_middle[0]);
}

TEST(CarTravel, TriggersOutOfRangeAreNone) {
    BoardPart board;
    board.build({"R."});
    platform::SplineRoad* road = board.gm->spline;
    // Index 2 is the last one in group 0, and index 3 is the first past the end. Negative numbers
    // and a null road also give null instead of failing.
    EXPECT_NE(ClickableObject::GetTrigger(road, 0, 2), nullptr);
    EXPECT_EQ(ClickableObject::GetTrigger(road, 0, 3), nullptr);
    EXPECT_EQ(ClickableObject::GetTrigger(road, 2, 0), nullptr);
    EXPECT_EQ(ClickableObject::GetTrigger(road, -1, 0), nullptr);
    EXPECT_EQ(ClickableObject::GetTrigger(road, 0, -1), nullptr);
    EXPECT_EQ(ClickableObject::GetTrigger(nullptr, 0, 0), nullptr);
}

// The car's moves and jolts run on its object, which outlives the car record when only
// the record is removed: their completions must not reach the record.
TEST(CarTravel, ARecordRemovedMidMoveRunsNoneOfItsMovesCallbacks) {
    BoardPart board;
    board.build({".B", "R#"});
    ClickableObject* leaving = board.objectAt(0, 0);
    ClickableObject* refused = board.objectAt(1, 1);
    // Both game objects are taken while their records still exist, since they are needed after the
    // records are destroyed.
    platform::GameObject& car = leaving->gameObject();
    board.tapCell(0, 0);
    ASSERT_TRUE(platform::tween::isTweening(car.transform));
    // The jolt is started directly, without needing a refused tap on this car.
    refused->PlayMoveAnimation();
    platform::GameObject& jolted = refused->gameObject();
    board.engine.destroy(*leaving);
    board.engine.destroy(*refused);
    // Long enough for both tweens to end after the records are gone, which is when their
    // completions would run.
    board.runFor(2.0f);
    EXPECT_FALSE(platform::tween::isTweening(car.transform));
    EXPECT_FALSE(platform::tween::isTweening(jolted.transform));
}

TEST(MoveHelpers, PositionsInOrderAndTheirTotalDistance) {
    BoardPart board;
    board.build({"..", "R."});
    std::vector<Waypoint*> path{board.cell(0, 0)->waypoint, board.cell(0, 1)->waypoint};
    platform::GameObject& start = board.engine.createObject("start");
    start.transform.setPosition({5.0f, 0.0f, 0.0f});
    platform::GameObject& end = board.engine.createObject("end");
    end.transform.setPosition({5.0f, 3.0f, 4.0f});
    const std::vector<glm::vec3> points = GameManager::GetMoves(&start, path, {&end});
    // One start, two waypoints and one end make four points; with a null start and no ends, just
    // the two waypoints remain.
    ASSERT_EQ(points.size(), 4u);
    EXPECT_EQ(points[0], start.transform.position());
    EXPECT_EQ(points[1], path[0]->transform().position());
    EXPECT_EQ(points[2], path[1]->transform().position());
    EXPECT_EQ(points[3], end.transform.position());
    EXPECT_EQ(GameManager::GetMoves(nullptr, path).size(), 2u);

    EXPECT_FLOAT_EQ(GameManager::CalculateTotalDistance({}), 0.0f);
    EXPECT_FLOAT_EQ(GameManager::CalculateTotalDistance({{1, 2, 3}}), 0.0f);
    // The segments are 5 (a 3-4-5 triangle) and 12 (along z), 17 together. No point or a single
    // point has no segment and gives 0.
    EXPECT_FLOAT_EQ(GameManager::CalculateTotalDistance({{0, 0, 0}, {3, 4, 0}, {3, 4, 12}}), 17.0f);
}

}  // namespace
}  // namespace carpool::testing
