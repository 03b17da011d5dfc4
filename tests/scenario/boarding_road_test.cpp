// Road-boarding mode played through the real game scene: cars reserve front passengers
// when they are sent off, take them aboard as they drive past the columns, and leave the
// road when full; parked cars take fronts aboard at once and drive off when full.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "boarding/collectable_object.hpp"
#include "boarding/field_script.hpp"
#include "cars/design_handler.hpp"
#include "platform/render/data/render_components.hpp"
#include "platform/spline/spline_follower.hpp"
#include "platform/ui/ui_components.hpp"
#include "support/game_scene_run.hpp"

namespace carpool {
namespace {

using testing::BoardLayout;
using testing::GameSceneRun;

BoardLayout roadLayout(std::vector<std::string> rows, std::vector<std::string> columns) {
    BoardLayout layout = testing::layoutOf(std::move(rows), std::move(columns));
    layout.midToTop = true;
    return layout;
}

TEST(BoardingRoad, ACarPicksUpItsReservationsOnTheRoadAndLeavesFullWinningTheLevel) {
    GameSceneRun run;
    ASSERT_NO_FATAL_FAILURE(run.play(roadLayout({"R"}, {"R", "R", "R"})));
    ClickableObject* car = run.carAt(0, 0);
    std::vector<CollectableObject*> fronts;
    for (const auto& column : run.gm().field_top) fronts.push_back(column.front());

    run.tapCell(0, 0);
    // Reserved at the tap; the car now listens to the columns, not to the slots.
    EXPECT_EQ(car->willCollect, fronts);
    EXPECT_EQ(car->splineFollower->triggerGroup(), 1);

    std::vector<float> pickedAtX(3, 0.0f);
    ASSERT_TRUE(run.runUntil(
        [&] {
            for (std::size_t i = 0; i < 3; ++i) {
                if (pickedAtX[i] == 0.0f && !fronts[i]->gameObject().activeSelf())
                    pickedAtX[i] = car->transform().position().x;
            }
            return car->IsDone();
        },
        900));
    // Each one vanished from its column as the car drove past it, left to right.
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(pickedAtX[i], fronts[i]->transform().position().x, 0.25f);
        EXPECT_FALSE(fronts[i]->gameObject().activeSelf());
        EXPECT_TRUE(run.gm().field_top[i].empty());
    }
    // Full on the road: done (the level is won), its slot free, off the road.
    EXPECT_FALSE(Kivo::IsGame());
    EXPECT_EQ(run.log.count("Kivo: level 1 won"), 1);
    EXPECT_EQ(run.gm().field_middle[0]->clickableObject, nullptr);
    EXPECT_FALSE(run.gm().field_middle[0]->isMoving);
    EXPECT_FALSE(car->splineFollower->follow());
    EXPECT_EQ(car->designHandler->txtCount->text, "3");

    // It slides 10 units along +x in 10 / 3 s, then disappears.
    const glm::vec3 from = car->transform().position();
    run.runFor(3.2f);
    EXPECT_TRUE(car->gameObject().activeSelf());
    run.runFor(0.2f);
    EXPECT_FALSE(car->gameObject().activeSelf());
    EXPECT_LT(glm::distance(car->transform().position(), from + glm::vec3(10.0f, 0.0f, 0.0f)),
              1e-3f);
}

TEST(BoardingRoad, ACarWithoutReservationsParksAndTakesFrontsAboardAtOnce) {
    GameSceneRun run;
    ASSERT_NO_FATAL_FAILURE(run.play(roadLayout({"RB"}, {"BR", "BR", "BR"})));
    ClickableObject* red = run.carAt(0, 0);
    ClickableObject* blue = run.carAt(1, 0);
    std::vector<CollectableObject*> reds;
    for (const auto& column : run.gm().field_top) reds.push_back(column[1]);

    // Nothing red stands at a front: the red car reserves nothing and parks.
    run.tapCell(0, 0);
    EXPECT_TRUE(red->willCollect.empty());
    EXPECT_EQ(red->splineFollower->triggerGroup(), 0);
    ASSERT_TRUE(run.runUntil([&] { return red->atPark; }, 600));
    EXPECT_TRUE(red->collectableObjects.empty());

    run.tapCell(1, 0);
    ASSERT_TRUE(run.runUntil([&] { return blue->IsDone(); }, 900));
    // As the reds come to the fronts, the parked red car takes them aboard without a
    // walk: they vanish from their columns.
    ASSERT_TRUE(run.runUntil([&] { return red->IsDone(); }, 120));
    for (CollectableObject* p : reds) {
        EXPECT_FALSE(p->gameObject().activeSelf());
        EXPECT_FALSE(p->anim->hasTrigger("jump"));
    }
    EXPECT_EQ(run.log.count("Kivo: level 1 won"), 1);
    EXPECT_EQ(run.gm().field_middle[0]->clickableObject, nullptr);
}

TEST(BoardingRoad, ACarFilledInItsSlotDrivesOffSoTheNextCarParksThereAlone) {
    GameSceneRun run;
    ASSERT_NO_FATAL_FAILURE(run.play(roadLayout({"RBGY"}, {"BRYG", "BRYG", "BRYG"})));
    ClickableObject* red = run.carAt(0, 0);
    ClickableObject* blue = run.carAt(1, 0);
    ClickableObject* green = run.carAt(2, 0);
    ClickableObject* yellow = run.carAt(3, 0);
    FieldScript* slot = run.gm().field_middle[0];
    run.tapCell(0, 0);
    ASSERT_TRUE(run.runUntil([&] { return red->atPark; }, 600));
    run.tapCell(1, 0);
    // The blue car fills up on the road; the reds come to the fronts and board the red
    // car in its slot, which is free at once.
    ASSERT_TRUE(run.runUntil([&] { return red->IsDone(); }, 900));
    EXPECT_EQ(slot->clickableObject, nullptr);
    const glm::vec3 parked = red->transform().position();

    // The greens wait behind the yellows: the green car parks in the slot the red car
    // left.
    run.tapCell(2, 0);
    EXPECT_EQ(green->myParkField, slot);
    // Meanwhile the full red car drives off as in the other mode (0.2 s and 1 s) and is
    // hidden at the end.
    run.runFor(0.6f);
    EXPECT_TRUE(red->gameObject().activeSelf());
    EXPECT_GT(glm::distance(red->transform().position(), parked), 1.0f);
    run.runFor(0.7f);
    EXPECT_FALSE(red->gameObject().activeSelf());

    // The green car stands alone in the slot: no other car is shown there.
    ASSERT_TRUE(run.runUntil([&] { return green->atPark; }, 900));
    for (const ClickableObject* car : {red, blue, yellow}) {
        EXPECT_FALSE(car->gameObject().activeInHierarchy() &&
                     glm::distance(car->transform().position(), parked) < 1.5f);
    }
    // Once the yellow car has taken the yellows on the road, the greens board the green
    // car in its slot and the level is won.
    run.tapCell(3, 0);
    ASSERT_TRUE(run.runUntil([&] { return green->IsDone(); }, 60 * 20));
    EXPECT_EQ(run.log.count("Kivo: level 1 won"), 1);
    run.runFor(1.3f);
    EXPECT_FALSE(green->gameObject().activeSelf());
}

TEST(BoardingRoad, ACarWhoseReservationsAnotherCarTookDropsThemAndCarriesOn) {
    // Both red cars reserve all six fronts; the first one on the road takes the first
    // three. The second must not circle for ever waiting for passengers who are gone.
    GameSceneRun run;
    ASSERT_NO_FATAL_FAILURE(run.play(roadLayout({"RR"}, {"R", "R", "R", "R", "R", "R"})));
    ClickableObject* first = run.carAt(0, 0);
    ClickableObject* second = run.carAt(1, 0);
    run.tapCell(0, 0);
    run.tapCell(1, 0);
    EXPECT_EQ(first->willCollect, second->willCollect);
    EXPECT_EQ(first->willCollect.size(), 6u);

    ASSERT_TRUE(run.runUntil([&] { return first->IsDone(); }, 900));
    ASSERT_TRUE(run.runUntil([&] { return second->IsDone(); }, 60 * 20));
    for (const auto& column : run.gm().field_top) EXPECT_TRUE(column.empty());
    EXPECT_EQ(run.log.count("Kivo: level 1 won"), 1);
}

}  // namespace
}  // namespace carpool
