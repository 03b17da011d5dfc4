// Which car a touch picks, on a phone-sized screen: the car under the finger when it can
// leave; else the nearest car that can leave within the margin; else a car that cannot
// leave; else nothing. Each case is found on the screen as a player's finger would meet
// it (what lies under the point, how far each car's footprint is), then picked.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "cars/car_touch.hpp"
#include "support/game_scene_run.hpp"
#include "support/touch_places.hpp"

namespace carpool {
namespace {

using testing::BoardLayout;
using testing::GameSceneRun;

// The exit row: red and blue can leave, the last cell is empty. Behind them orange and
// grey are shut in (a car in front, the edge, each other and a block). The rows stand at
// the columns' distance, as close as they do on any screen: a shut-in car then lies within
// a finger's margin of the car in front of it.
BoardLayout shutInBehind() {
    BoardLayout layout;
    layout.rows = {"RB.", "OG#"};
    layout.columns = {"RRR", "BBB", "OOO", "GGG"};
    layout.rowStretch = 1.0f;
    return layout;
}

struct Cell {
    int x = 0;
    int y = 0;
};
constexpr Cell kRed{0, 1}, kBlue{1, 1}, kOrange{0, 0}, kGrey{1, 0};

class CarTouchPick : public ::testing::Test {
  protected:
    void SetUp() override {
        // A phone of 390 × 844 points, one pixel a point.
        run.engine->screen().resize(390, 844);
        ASSERT_NO_FATAL_FAILURE(run.play(shutInBehind()));
        ASSERT_TRUE(run.runUntilRest());
        margin = kTouchMarginMm * run.engine->screen().pixelsPerMillimetre;
    }

    ClickableObject* car(Cell c) const { return run.carAt(c.x, c.y); }
    float distance(Cell c, glm::vec2 point) const {
        return testing::footprintDistance(*run.engine, *car(c), point);
    }
    ClickableObject* under(glm::vec2 point) const {
        return testing::carUnder(*run.engine, run.gm(), point);
    }
    std::optional<glm::vec2> find(const std::function<bool(glm::vec2)>& holds) const {
        return testing::findPlace(*run.engine, {car(kRed), car(kBlue), car(kOrange), car(kGrey)},
                                  2.0f * margin, holds);
    }

    GameSceneRun run;
    float margin = 0.0f;
};

TEST_F(CarTouchPick, PicksTheCarTheFingerMostPlausiblyMeant) {
    const std::vector<Cell> canLeave{kRed, kBlue};
    const std::vector<Cell> all{kRed, kBlue, kOrange, kGrey};
    ASSERT_TRUE(car(kRed)->IsClickable());
    ASSERT_TRUE(car(kBlue)->IsClickable());
    ASSERT_FALSE(car(kOrange)->IsClickable());
    ASSERT_FALSE(car(kGrey)->IsClickable());
    auto within = [&](Cell c, glm::vec2 p) { return distance(c, p) <= margin; };
    auto noneWithin = [&](const std::vector<Cell>& cells, glm::vec2 p) {
        for (Cell c : cells) {
            if (within(c, p)) return false;
        }
        return true;
    };
    struct Case {
        const char* name;
        std::function<bool(glm::vec2)> situation;
        std::optional<Cell> picked;  // none: no car
    };
    const std::vector<Case> cases{
        {"on a car that can leave", [&](glm::vec2 p) { return under(p) == car(kRed); }, kRed},
        {"on a shut-in car, none that can leave near",
         [&](glm::vec2 p) { return under(p) == car(kOrange) && noneWithin(canLeave, p); }, kOrange},
        {"on a shut-in car, one that can leave within the margin",
         [&](glm::vec2 p) {
             return under(p) == car(kOrange) && distance(kRed, p) > 0.0f && within(kRed, p);
         },
         kRed},
        {"off the cars, within the margin of one that can leave",
         [&](glm::vec2 p) {
             return !under(p) && distance(kBlue, p) > 0.0f && within(kBlue, p) &&
                    noneWithin({kRed, kOrange, kGrey}, p);
         },
         kBlue},
        {"off the cars, a shut-in car nearer than one that can leave, both within the margin",
         [&](glm::vec2 p) {
             return !under(p) && distance(kGrey, p) + 2.0f < distance(kBlue, p) && within(kBlue, p);
         },
         kBlue},
        {"off the cars, within the margin of a shut-in car only",
         [&](glm::vec2 p) { return !under(p) && within(kGrey, p) && noneWithin(canLeave, p); },
         kGrey},
        {"off the cars, just beyond the margin of all",
         [&](glm::vec2 p) {
             return !under(p) && noneWithin(all, p) && distance(kBlue, p) < margin + 3.0f;
         },
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<glm::vec2> point = find(c.situation);
        ASSERT_TRUE(point) << "no such place on this board";
        const ClickableObject* picked = pickCar(*run.engine, *point);
        if (c.picked) {
            EXPECT_EQ(picked, car(*c.picked)) << "at " << point->x << "," << point->y;
        } else {
            EXPECT_EQ(picked, nullptr) << "at " << point->x << "," << point->y;
        }
    }
}

TEST_F(CarTouchPick, ATapOnAShutInCarSendsOffTheCarBesideItThatCanLeave) {
    const std::optional<glm::vec2> point = find([&](glm::vec2 p) {
        return under(p) == car(kOrange) && distance(kRed, p) > 0.0f && distance(kRed, p) <= margin;
    });
    ASSERT_TRUE(point);
    ClickableObject* red = car(kRed);
    run.tap(*point);
    run.runFor(0.2f);
    EXPECT_NE(red->myParkField, nullptr) << "red was not sent off";
    EXPECT_FALSE(car(kOrange)->IsCantClickAnimationPlaying());
    // Far from every car a touch sends nothing off.
    const std::optional<glm::vec2> nowhere = find([&](glm::vec2 p) {
        for (Cell c : {kBlue, kOrange, kGrey}) {
            if (distance(c, p) <= margin) return false;
        }
        return !under(p);
    });
    ASSERT_TRUE(nowhere);
    EXPECT_EQ(pickCar(*run.engine, *nowhere), nullptr);
}

}  // namespace
}  // namespace carpool
