// Passengers walking from the front of their columns into a parked car, played through
// the real game scene: who walks, when each walk starts, where it ends, how fast, the
// jump order when walks end out of order, a front claimed while it moved up, and what
// the player sees of the columns and the car's count label.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "boarding/collectable_object.hpp"
#include "boarding/field_script.hpp"
#include "cars/design_handler.hpp"
#include "platform/render/data/render_components.hpp"
#include "support/game_scene_run.hpp"

namespace carpool {
namespace {

using testing::BoardLayout;
using testing::GameSceneRun;
using testing::layoutOf;

constexpr double kFrame = 1.0 / 60.0;

bool inAnyColumn(const GameManager& gm, const CollectableObject* p) {
    return std::any_of(gm.field_top.begin(), gm.field_top.end(), [p](const auto& column) {
        return std::find(column.begin(), column.end(), p) != column.end();
    });
}

// What the test sees of one passenger, frame by frame.
struct Watch {
    CollectableObject* p = nullptr;
    double left = -1.0;    // left its column: its walk started
    double jumped = -1.0;  // started its jump into the car
    glm::vec3 atJump{0.0f};
};

void observe(const GameSceneRun& run, std::vector<Watch>& watches) {
    const double now = run.engine->time().time;
    for (Watch& w : watches) {
        if (w.left < 0.0 && !inAnyColumn(run.gm(), w.p)) w.left = now;
        if (w.jumped < 0.0 && w.p->anim->hasTrigger("jump")) {
            w.jumped = now;
            w.atJump = w.p->transform().position();
        }
    }
}

// What the car's count label shows; a hidden label shows nobody aboard.
std::string countLabel(const ClickableObject* car) {
    const platform::TextLabel* label = car->designHandler->txtCount;
    return label->gameObject().activeSelf() ? label->text : "0";
}

// The world position of place k of column x.
glm::vec3 placeOf(const GameSceneRun& run, int x, int k) {
    const SceneData data = GameSceneRun::sceneDataFor({});
    const float C = static_cast<float>(run.gm().field_top.size());
    const float dTx = data.settings.fieldTopXDistance;
    return data.settings.topFieldPosition +
           glm::vec3(dTx * (1.0f - C) * 0.5f + dTx * static_cast<float>(x), 0.0f,
                     data.settings.fieldTopYDistance * static_cast<float>(k));
}

TEST(BoardingWalks, ThreeWalkersStartAQuarterSecondApartAndStopOneToTwoUnitsBeforeTheSlot) {
    GameSceneRun run;
    BoardLayout layout = layoutOf({"R"}, {"R", "R", "R"});
    ASSERT_NO_FATAL_FAILURE(run.play(layout));
    ClickableObject* car = run.carAt(0, 0);
    FieldScript* slot = run.gm().field_middle[0];
    std::vector<Watch> walkers;
    for (int x = 0; x < 3; ++x) walkers.push_back({run.gm().field_top[x][0]});
    std::vector<glm::vec3> from;
    for (const Watch& w : walkers) from.push_back(w.p->transform().position());

    run.tapCell(0, 0);
    ASSERT_TRUE(run.runUntil([&] { return car->atPark; }, 600));
    const double parked = run.engine->time().time;
    float peakScale = 0.0f;
    std::vector<float> walkSpeed(3, -1.0f);
    std::vector<std::string> labels;
    ASSERT_TRUE(run.runUntil(
        [&] {
            observe(run, walkers);
            peakScale = std::max(peakScale, car->transform().localScale().x);
            for (int k = 0; k < 3; ++k) {
                const Watch& w = walkers[static_cast<std::size_t>(k)];
                // From the frame after its walk started (the walk starts after the frame's
                // turning step).
                if (w.left >= 0.0 && w.jumped < 0.0 && run.engine->time().time > w.left) {
                    walkSpeed[static_cast<std::size_t>(k)] = w.p->anim->getFloat("speed");
                    // Turned towards the slot while it walks, upright.
                    glm::vec3 towards = slot->transform().position() - w.p->transform().position();
                    towards.y = 0.0f;
                    EXPECT_GT(glm::dot(w.p->transform().forward(), glm::normalize(towards)), 0.99f);
                }
            }
            if (labels.empty() || labels.back() != countLabel(car))
                labels.push_back(countLabel(car));
            return car->IsDone();
        },
        600));

    const glm::vec3 slotAt = slot->transform().position();
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const Watch& w = walkers[static_cast<std::size_t>(k)];
        const float index = static_cast<float>(k);
        const glm::vec3 target = slotAt + glm::vec3(0.0f, 0.0f, 1.0f + 0.5f * index);
        // The walk waits 0.25 s per index, then covers the distance at
        // (2 + 0.1 x index) x 1.1 units per second, and ends on its target.
        EXPECT_NEAR(w.left - parked, 0.25 * k, 1.5 * kFrame);
        const float dist =
            glm::distance(from[static_cast<std::size_t>(k)], target) / (2.0f + 0.1f * index);
        EXPECT_NEAR(w.jumped - w.left, dist / 1.1f, 1.5 * kFrame);
        EXPECT_LT(glm::distance(w.atJump, target), 1e-3f);
        EXPECT_FLOAT_EQ(walkSpeed[static_cast<std::size_t>(k)], dist * 1.75f);
        EXPECT_FALSE(w.p->gameObject().activeSelf());
        EXPECT_FALSE(w.p->isMoving);
    }
    // The label counts each passenger as its jump starts; the car swells at each one.
    EXPECT_EQ(labels, (std::vector<std::string>{"0", "1", "2", "3"}));
    EXPECT_GT(peakScale, 1.1f);
}

TEST(BoardingWalks, OnlyTheLeftmostMatchingFrontWalksToACarWithTwoAboard) {
    GameSceneRun run;
    BoardLayout layout = layoutOf({"RB"}, {"R", "R", "BR", "BR", "BR"});
    ASSERT_NO_FATAL_FAILURE(run.play(layout));
    ClickableObject* red = run.carAt(0, 0);
    run.tapCell(0, 0);
    ASSERT_TRUE(run.runUntil([&] { return red->collectableObjects.size() == 2; }, 600));
    ASSERT_TRUE(run.runUntilRest());
    EXPECT_EQ(countLabel(red), "2");

    // The blue car takes the three blue fronts; red ones come to the front behind them.
    std::vector<CollectableObject*> reds;
    for (int x = 2; x < 5; ++x) reds.push_back(run.gm().field_top[x][1]);
    run.tapCell(1, 0);
    ASSERT_TRUE(run.runUntil([&] { return red->IsDone(); }, 900));
    ASSERT_TRUE(run.runUntilRest());
    // The first red to reach a front was fetched; the two others still stand at theirs.
    EXPECT_FALSE(inAnyColumn(run.gm(), reds[0]));
    for (int i = 1; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(run.gm().field_top[static_cast<std::size_t>(2 + i)].front(), reds[i]);
        EXPECT_TRUE(reds[i]->gameObject().activeSelf());
        EXPECT_LT(glm::distance(reds[i]->transform().position(), placeOf(run, 2 + i, 0)), 1e-4f);
        EXPECT_FALSE(reds[i]->anim->getBool("isWalking"));
    }
    // Both cars left full: the level is won with two passengers still waiting.
    EXPECT_EQ(run.log.count("Kivo: level 1 won"), 1);
}

TEST(BoardingWalks, AFrontClaimedWhileMovingUpIsFetchedWhenItsMoveEnds) {
    GameSceneRun run;
    BoardLayout layout = layoutOf({"BR"}, {"BR", "R", "R", "B", "B"});
    ASSERT_NO_FATAL_FAILURE(run.play(layout));
    ClickableObject* blue = run.carAt(0, 0);
    ClickableObject* red = run.carAt(1, 0);
    CollectableObject* claimed = run.gm().field_top[0][1];
    std::vector<Watch> reds{{claimed}, {run.gm().field_top[1][0]}, {run.gm().field_top[2][0]}};

    run.tapCell(0, 0);
    run.tapCell(1, 0);
    ASSERT_TRUE(run.runUntil([&] { return blue->atPark; }, 600));
    ASSERT_TRUE(run.runUntil([&] { return red->atPark; }, 600));
    const double parked = run.engine->time().time;
    // The blue front left column 0, which is moving up as the red car parks: its new
    // front is claimed for the red car's slot and keeps moving up.
    FieldScript* redSlot = run.gm().field_middle[1];
    EXPECT_EQ(red->myParkField, redSlot);
    EXPECT_TRUE(claimed->isMoving);
    EXPECT_EQ(claimed->goToField, redSlot);
    EXPECT_TRUE(inAnyColumn(run.gm(), claimed));

    ASSERT_TRUE(run.runUntil(
        [&] {
            observe(run, reds);
            return red->IsDone();
        },
        600));
    const glm::vec3 slotAt = redSlot->transform().position();
    // The others went first, with the indices of their places in the check's list (the
    // nearer one arrived first, so the other jumped from mid-walk).
    EXPECT_NEAR(reds[1].left - parked, 0.25, 1.5 * kFrame);
    EXPECT_NEAR(reds[2].left - parked, 0.5, 1.5 * kFrame);
    EXPECT_LT(reds[1].jumped, reds[2].jumped);
    EXPECT_LT(glm::distance(reds[2].atJump, slotAt + glm::vec3(0, 0, 2.0f)), 1e-3f);
    // The claimed one walked once its move up had ended, as the first of a new check.
    EXPECT_GT(reds[0].left, parked);
    EXPECT_LT(glm::distance(reds[0].atJump, slotAt + glm::vec3(0, 0, 1.0f)), 1e-3f);
    EXPECT_EQ(claimed->goToField, nullptr);
    EXPECT_EQ(countLabel(red), "3");
}

TEST(BoardingWalks, TheFirstWalkerSetUpJumpsFirstEvenWhenAnotherArrivesBeforeIt) {
    GameSceneRun run;
    BoardLayout layout;
    layout.rows = {"R"};
    // Only the right slot is open, far from the left column and near the others.
    layout.needLevels = {2, 2, 1};
    layout.columns = {"R", "B", "B", "R", "R"};
    ASSERT_NO_FATAL_FAILURE(run.play(layout));
    ClickableObject* car = run.carAt(0, 0);
    std::vector<Watch> walkers{
        {run.gm().field_top[0][0]}, {run.gm().field_top[3][0]}, {run.gm().field_top[4][0]}};
    const glm::vec3 slotAt = run.gm().field_middle[2]->transform().position();

    run.tapCell(0, 0);
    ASSERT_TRUE(run.runUntil([&] { return car->atPark; }, 600));
    std::vector<std::string> labels{countLabel(car)};
    bool waitedVisible = false;
    ASSERT_TRUE(run.runUntil(
        [&] {
            observe(run, walkers);
            if (labels.back() != countLabel(car)) labels.push_back(countLabel(car));
            // The near walker, arrived first, waits at its target while the far one jumps.
            if (walkers[0].jumped >= 0.0 && walkers[1].jumped < 0.0 && walkers[1].p->isMoving)
                waitedVisible =
                    waitedVisible || (walkers[1].p->gameObject().activeSelf() &&
                                      glm::distance(walkers[1].p->transform().position(),
                                                    slotAt + glm::vec3(0, 0, 1.5f)) < 1e-3f);
            return car->IsDone();
        },
        900));
    // Jumps in set-up order: the far walker jumped from the middle of its walk.
    EXPECT_LT(walkers[0].jumped, walkers[1].jumped);
    EXPECT_LT(walkers[1].jumped, walkers[2].jumped);
    EXPECT_GT(glm::distance(walkers[0].atJump, slotAt + glm::vec3(0, 0, 1.0f)), 0.5f);
    EXPECT_LT(glm::distance(walkers[1].atJump, slotAt + glm::vec3(0, 0, 1.5f)), 1e-3f);
    EXPECT_LT(glm::distance(walkers[2].atJump, slotAt + glm::vec3(0, 0, 2.0f)), 1e-3f);
    EXPECT_TRUE(waitedVisible);
    EXPECT_EQ(labels, (std::vector<std::string>{"0", "1", "2", "3"}));
}

TEST(BoardingWalks, AColumnShowsFivePlacesAndTheSixthAppearsOnlyWhenTheMoveUpEnds) {
    GameSceneRun run;
    BoardLayout layout = layoutOf({"R"}, {"RBBBBBB"});
    ASSERT_NO_FATAL_FAILURE(run.play(layout));
    const std::vector<CollectableObject*> column = run.gm().field_top[0];
    ASSERT_EQ(column.size(), 7u);
    for (std::size_t k = 0; k < column.size(); ++k)
        EXPECT_EQ(column[k]->gameObject().activeSelf(), k < 5) << k;

    run.tapCell(0, 0);
    ASSERT_TRUE(run.runUntil([&] { return !inAnyColumn(run.gm(), column[0]); }, 600));
    // Moving up: the one coming from place 5 into place 4 stays hidden meanwhile.
    run.runFrames(3);
    ASSERT_TRUE(column[1]->isMoving);
    for (std::size_t k = 1; k < 5; ++k) EXPECT_TRUE(column[k]->gameObject().activeSelf()) << k;
    EXPECT_FALSE(column[5]->gameObject().activeSelf());
    EXPECT_FALSE(column[6]->gameObject().activeSelf());

    ASSERT_TRUE(run.runUntil([&] { return !column[1]->isMoving; }, 60));
    for (std::size_t k = 1; k < column.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(column[k]->gameObject().activeSelf(), k < 6);
        EXPECT_LT(glm::distance(column[k]->transform().position(),
                                placeOf(run, 0, static_cast<int>(k) - 1)),
                  1e-4f);
        EXPECT_FALSE(column[k]->anim->getBool("isWalking"));
    }
}

}  // namespace
}  // namespace carpool
