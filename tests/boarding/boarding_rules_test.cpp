// The boarding and outcome rules on a built board whose state a test sets by hand, where
// bringing the state about through play would be clumsy: which parked car the
// controller's re-run serves, what holds a loss off, a claimed passenger whose slot has
// no car any more, the board-rule check itself, the departure timer and the coin sum.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "boarding/board_invariants.hpp"
#include "boarding/collectable_object.hpp"
#include "boarding/field_script.hpp"
#include "platform/ui/ui_components.hpp"
#include "shell/kivo.hpp"
#include "support/board_part.hpp"

namespace carpool {
namespace {

using testing::BoardLayout;
using testing::BoardPart;
using testing::layoutOf;

// The car as parked in the slot, without the drive.
void park(ClickableObject* car, FieldScript* slot) {
    // The slot and the car must point at each other, and atPark stands for the finished drive.
    // Leaving the last one out gives a car that is neither on its way nor parked, which the
    // board-rule check reports.
    slot->SetObject(car);
    car->myParkField = slot;
    car->atPark = true;
}

// Takes the passengers at the back of a column out of it, still and hidden.
std::vector<CollectableObject*> takeFromColumn(GameManager& gm, int x, int n) {
    // The column must hold at least n passengers, since back() on an empty vector is undefined.
    // Taking from the back leaves the front passenger, the one a slot can call, where it is as
    // long as the column is longer than n.
    std::vector<CollectableObject*> taken;
    // A reference, so the passengers leave the game's own column and not a copy.
    auto& column = gm.field_top[static_cast<std::size_t>(x)];
    for (int i = 0; i < n; ++i) {
        taken.push_back(column.back());
        column.pop_back();
        // A passenger still shown but in no column, queue or car breaks a board rule, so it is
        // hidden until the test puts it somewhere.
        taken.back()->gameObject().setActive(false);
    }
    return taken;
}

bool queued(const FieldScript* slot, const CollectableObject* p) {
    // A std::queue cannot be walked through, so a copy is emptied instead and the slot's own queue
    // stays as it was.
    std::queue<CollectableObject*> q = slot->queue;
    for (; !q.empty(); q.pop()) {
        if (q.front() == p) return true;
    }
    return false;
}

TEST(BoardingRules, TheReRunServesOneParkedCarPerColourTheFurthestAlongOrTheLeftmost) {
    struct Case {
        const char* name;
        int aboard0, aboard1;
        int queued0;    // passengers walking to slot 0
        bool driving0;  // slot 0's car still on its way in
        // Index of the slot whose queue must get the front passenger.
        int served;
    };
    // With one aboard and one queued, the left car would tie with the right car's two if queued
    // ones counted, and the tie would go left; the right one being served shows that they do not.
    // Two aboard and one queued make three, so that car is left out although it has more aboard
    // than the empty one.
    for (const Case c : {Case{"more aboard on the right", 1, 2, 0, false, 1},
                         Case{"more aboard on the left", 2, 1, 0, false, 0},
                         Case{"a tie goes left", 1, 1, 0, false, 0},
                         Case{"queued ones do not count as aboard", 1, 2, 1, false, 1},
                         Case{"three aboard and queued is left out", 2, 0, 1, false, 1},
                         Case{"a car still driving in is left out", 2, 0, 0, true, 1}}) {
        SCOPED_TRACE(c.name);
        BoardPart board;
        // Both cars are red and only the first column has a red passenger, so a single passenger
        // is there to be fetched. The second column supplies the ones put aboard or queued; no
        // case takes more than four of its seven, so it keeps its front.
        board.build(layoutOf({"RR"}, {"R", "NNNNNNN"}));
        GameManager& gm = *board.gm;
        CollectableObject* front = gm.field_top[0][0];
        ClickableObject* cars[2] = {board.carAt(0, 0), board.carAt(1, 0)};
        const int aboard[2] = {c.aboard0, c.aboard1};
        for (int i = 0; i < 2; ++i) {
            park(cars[i], gm.field_middle[static_cast<std::size_t>(i)]);
            for (CollectableObject* p : takeFromColumn(gm, 1, aboard[i]))
                cars[i]->collectableObjects.push_back(p);
        }
        for (CollectableObject* p : takeFromColumn(gm, 1, c.queued0)) {
            // Set along with the queue entry, because a queued passenger that stands still breaks
            // a board rule.
            p->isMoving = true;
            gm.field_middle[0]->queue.push(p);
        }
        // Undoes part of park: the slot is marked as still receiving its car, and the car as not
        // yet there.
        if (c.driving0) {
            gm.field_middle[0]->isMoving = true;
            cars[0]->atPark = false;
        }

        gm.CheckAllMiddleFieldsToCollect();
        // Looked at without running a frame, so the call itself has to put the passenger into the
        // queue.
        EXPECT_TRUE(queued(gm.field_middle[static_cast<std::size_t>(c.served)], front));
        EXPECT_FALSE(queued(gm.field_middle[static_cast<std::size_t>(1 - c.served)], front));
        // No check of this re-run is left waiting to start; a count above 0 would hold off a loss.
        EXPECT_EQ(gm.checkQueue, 0);
    }
}

TEST(BoardingRules, TheReRunChecksEveryColourInTheOrderItsFirstCarParks) {
    BoardPart board;
    // The colours are crossed: slot 0 gets the blue car, whose passenger heads column 1, and slot
    // 1 the red car, whose passenger heads column 0. Pairing slots and columns by index would
    // fail, and one call has to serve both colours.
    board.build(layoutOf({"BR"}, {"R", "B"}));
    GameManager& gm = *board.gm;
    park(board.carAt(0, 0), gm.field_middle[0]);
    park(board.carAt(1, 0), gm.field_middle[1]);
    gm.CheckAllMiddleFieldsToCollect();
    EXPECT_TRUE(queued(gm.field_middle[0], gm.field_top[1][0]));
    EXPECT_TRUE(queued(gm.field_middle[1], gm.field_top[0][0]));
}

TEST(BoardingRules, ABoardIsLostOnlyWithNoFreeOpenSlotAndNothingMoving) {
    struct Case {
        const char* name;
        std::function<void(BoardPart&)> change;
        bool lost;
    };
    // The first case changes nothing and is lost. Each of the others alters that same board in one
    // respect and must hold the loss off, so a failure points at a single condition.
    const std::vector<Case> cases{
        {"all open slots taken, a locked one free", [](BoardPart&) {}, true},
        {"not playing", [](BoardPart&) { Kivo::SetIsGame(false); }, false},
        {"a free open slot",
         [](BoardPart& b) {
             // Both links are cut, the reverse of park, so that neither side still refers to the
             // other.
             b.gm->field_middle[0]->SetObject(nullptr);
             b.carAt(0, 0)->myParkField = nullptr;
         },
         false},
        {"a column moving up", [](BoardPart& b) { b.gm->field_top[0][0]->isMoving = true; }, false},
        {"a car still driving in", [](BoardPart& b) { b.gm->field_middle[0]->isMoving = true; },
         false},
        {"a passenger walking to a slot",
         [](BoardPart& b) {
             CollectableObject* p = b.gm->field_top[0][0];
             p->isMoving = true;
             b.gm->field_middle[0]->queue.push(p);
         },
         false},
        {"a parked car still holding reservations",
         [](BoardPart& b) { b.carAt(0, 0)->willCollect.push_back(b.gm->field_top[0][0]); }, false},
        {"a re-run with checks still to start", [](BoardPart& b) { b.gm->checkQueue = 1; }, false},
        {"a passenger still jumping in",
         [](BoardPart& b) {
             // Taken out of the column first, so the moving passenger can be found only through
             // the car's list. Left in the column, it could hold the loss off in the same way as a
             // column moving up.
             CollectableObject* p = takeFromColumn(*b.gm, 0, 1).front();
             p->isMoving = true;
             b.carAt(0, 0)->collectableObjects.push_back(p);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardPart board;
        // Two slots, of which the second needs level 2 and is locked at level 1. The only open
        // slot gets the red car, and with just N passengers waiting nobody can board it.
        board.build(layoutOf({"R"}, {"NN"}, {1, 2}));
        park(board.carAt(0, 0), board.gm->field_middle[0]);
        // Must come before the change, because the "not playing" case switches it off again.
        Kivo::SetIsGame(true);
        c.change(board);
        board.gm->CheckLose();
        EXPECT_EQ(board.log.count("Kivo: level 1 lost"), c.lost ? 1 : 0);
        // A loss ends play, so the game is still on only if it was neither lost nor switched off
        // by the case. That case is recognised by its name; renaming it in the table means
        // renaming it here.
        EXPECT_EQ(Kivo::IsGame(), !c.lost && std::string(c.name) != "not playing");
    }
}

TEST(BoardingRules, APassengerClaimedForASlotWhoseCarHasLeftStaysAtTheFront) {
    // The same claim is tried with and without a car in the slot, so the empty slot is shown to be
    // what keeps the passenger in place.
    for (bool carInSlot : {false, true}) {
        SCOPED_TRACE(carInSlot);
        BoardPart board;
        board.build(layoutOf({"R"}, {"R"}, {1}));
        GameManager& gm = *board.gm;
        FieldScript* slot = gm.field_middle[0];
        ClickableObject* car = board.carAt(0, 0);
        if (carInSlot) park(car, slot);
        CollectableObject* p = gm.field_top[0][0];
        gm.CheckCollectablePosition(0);
        // The claim is set by hand after the position check is called and before any frame runs,
        // so the slot is already named when the frames below are played.
        p->goToField = slot;
        // The count is static, shared by all slots, so it is compared with its value from before
        // the frames and not with zero.
        const int checks = FieldScript::checksUnderWay();

        board.runFor(0.55f);
        if (carInSlot) {
            // Fetched by the slot's car.
            EXPECT_TRUE(queued(slot, p) || !car->collectableObjects.empty());
            // True both while the passenger walks in the queue and while it jumps into the car,
            // the two states allowed above.
            EXPECT_TRUE(p->isMoving);
        } else {
            // Nothing to check: it stays still at its front, and no check began.
            EXPECT_EQ(p->goToField, nullptr);
            EXPECT_FALSE(p->isMoving);
            EXPECT_EQ(gm.field_top[0].front(), p);
            EXPECT_TRUE(slot->queue.empty());
            EXPECT_EQ(FieldScript::checksUnderWay(), checks);
        }
    }
}

TEST(BoardingRules, TheBoardRuleCheckNamesEachBrokenRule) {
    struct Case {
        const char* name;
        std::function<void(BoardPart&)> breakIt;
        // Part of the expected report, looked for in every line, since one change may break more
        // than one rule.
        const char* says;
    };
    const std::vector<Case> cases{
        {"a passenger in two columns",
         [](BoardPart& b) { b.gm->field_top[1].push_back(b.gm->field_top[0][0]); },
         "is in 2 columns"},
        {"a passenger gone without a full car", [](BoardPart& b) { takeFromColumn(*b.gm, 0, 1); },
         "1 passengers left with 0 full cars"},
        {"a passenger shown in no place",
         [](BoardPart& b) { takeFromColumn(*b.gm, 0, 1).front()->gameObject().setActive(true); },
         "is in no column, queue or car"},
        {"a queued passenger standing still",
         [](BoardPart& b) {
             // The queue entry is made without setting isMoving, and that is the whole fault.
             park(b.carAt(0, 0), b.gm->field_middle[0]);
             b.gm->field_middle[0]->queue.push(b.gm->field_top[0][0]);
         },
         "is queued for a slot but not moving"},
        {"a passenger aboard and still in its column",
         [](BoardPart& b) {
             park(b.carAt(0, 0), b.gm->field_middle[0]);
             b.carAt(0, 0)->collectableObjects.push_back(b.gm->field_top[0][0]);
         },
         "is aboard and still waiting"},
        {"four aboard and queued",
         [](BoardPart& b) {
             park(b.carAt(0, 0), b.gm->field_middle[0]);
             // Takes the entire second column. One more than the three a car may have aboard and
             // queued is the smallest number that breaks the rule.
             for (CollectableObject* p : takeFromColumn(*b.gm, 1, 4))
                 b.carAt(0, 0)->collectableObjects.push_back(p);
         },
         "has 4 passengers aboard and queued"},
        {"a slot's car neither on its way nor parked",
         [](BoardPart& b) {
             // The steps of park without atPark, while the slot is not marked as moving either.
             b.gm->field_middle[0]->SetObject(b.carAt(0, 0));
             b.carAt(0, 0)->myParkField = b.gm->field_middle[0];
         },
         "is neither on its way nor parked"},
        {"a hidden car that is neither done nor in a tube",
         [](BoardPart& b) { b.objectAt(0, 0)->gameObject().setActive(false); },
         "is neither done nor in a tube"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardPart board;
        board.build(layoutOf({"R"}, {"RR", "NNNN"}));
        // The untouched board must pass first; otherwise a line found afterwards might not come
        // from the change.
        EXPECT_TRUE(BrokenBoardInvariants(*board.gm).empty());
        c.breakIt(board);
        const std::vector<std::string> broken = BrokenBoardInvariants(*board.gm);
        EXPECT_TRUE(std::any_of(broken.begin(), broken.end(), [&](const std::string& line) {
            return line.find(c.says) != std::string::npos;
        })) << (broken.empty() ? "nothing reported" : broken.front());
    }
}

TEST(BoardingRules, DebugBuildsLogEachBrokenRuleOnceAfterTheFrame) {
#ifdef NDEBUG
    // Skipping returns from the test here, so the rest is still compiled in release builds but
    // does not run.
    GTEST_SKIP() << "checked in debug builds only";
#endif
    BoardPart board;
    board.build(layoutOf({"R"}, {"RR"}));
    board.gm->field_top[0].push_back(board.gm->field_top[0][0]);
    // Several frames pass with the fault in place, yet one line is expected, so a repeat in later
    // frames must not be logged again. The count covers every broken rule, so the fault set up
    // here may break only one.
    board.runFor(0.1f);
    int lines = 0;
    for (const auto& line : board.log.lines())
        lines += line.text.find("board rule broken") != std::string::npos ? 1 : 0;
    EXPECT_EQ(lines, 1);
}

TEST(BoardingRules, TheDepartureHandOverRunsAtOnceAndItsTimerEndsHalfASecondLater) {
    BoardPart board;
    board.build(layoutOf({"R"}, {"R"}));
    int ran = 0;
    // The callback has run by the time the call returns, so the count is 1 before any frame. The
    // timer starts as well, shown by carMoving.
    board.gm->MoveCar(true, [&] { ++ran; });
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(board.gm->carMoving);
    // The two runs add up to 0.55 s and look at the flag on either side of half a second, each
    // 0.05 s away, which leaves room for the length of a frame.
    board.runFor(0.45f);
    EXPECT_TRUE(board.gm->carMoving);
    board.runFor(0.1f);
    EXPECT_FALSE(board.gm->carMoving);
    // Back at zero, so the next departure is timed from its own start.
    EXPECT_EQ(board.gm->carMoveElapsed, 0.0f);
    EXPECT_TRUE(board.gm->carQueue.empty());
}

TEST(BoardingRules, EarningStopsAtTheLimitsOfTheBalanceAndShowsIt) {
    BoardPart board;
    board.build(layoutOf({"R"}, {"R"}));
    platform::TextLabel& label =
        board.engine.createObject("coins").addComponent<platform::TextLabel>();
    board.gm->txtCoin = &label;
    constexpr int kMax = std::numeric_limits<std::int32_t>::max();
    constexpr int kMin = std::numeric_limits<std::int32_t>::min();
    // Three below the top, so adding 10 would pass it by 7. Signed overflow is undefined in C++,
    // so the sum has to be limited before it is stored as an int.
    Kivo::SaveData->coins = kMax - 3;
    board.gm->Earn(10);
    EXPECT_EQ(Kivo::SaveData->coins, kMax);
    EXPECT_EQ(label.text, std::to_string(kMax));
    // The same at the bottom: three above it, less 10, would fall 7 below.
    Kivo::SaveData->coins = kMin + 3;
    board.gm->Earn(-10);
    EXPECT_EQ(Kivo::SaveData->coins, kMin);
    // Stopping at a limit does not block later changes: 25 more counts from the lowest value, and
    // the label follows.
    board.gm->Earn(25);
    EXPECT_EQ(label.text, std::to_string(kMin + 25));
}

}  // namespace
}  // namespace carpool
