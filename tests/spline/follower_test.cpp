// Followers on the road: speed per frame, taking up the road, loops and ends, and the
// triggers they fire: forward only, each once in road order, across the seam, one
// group, listeners in order.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/backends/headless/headless_driver.hpp"
#include "platform/core/engine.hpp"
#include "platform/spline/spline_follower.hpp"
#include "platform/spline/spline_road.hpp"

using platform::CurveType;
using platform::Engine;
using platform::GameObject;
using platform::HeadlessDriver;
using platform::SplineFollower;
using platform::SplineRoad;

namespace {

// A closed rectangle of length 16: lanes of 6 at z = ±1, crossings of 2.
struct Fixture : ::testing::Test {
    // The members below are built in this order, and each reference is bound to something declared
    // above it, so the order must stay.
    Engine engine;
    HeadlessDriver driver{engine};
    GameObject& roadObject = engine.createObject("road");
    SplineRoad& road = roadObject.addComponent<SplineRoad>();
    GameObject& car = engine.createObject("car");
    SplineFollower& follower = car.addComponent<SplineFollower>();
    std::vector<std::string> fired;

    Fixture() {
        // Percent 0 is at (-3, 0, 1). The first lane runs towards +x up to 6/16 = 0.375, and the
        // back lane starts at 8/16 = 0.5.
        road.setPoints({{-3, 0, 1}, {3, 0, 1}, {3, 0, -1}, {-3, 0, -1}});
        road.setClosed(true);
        road.setType(CurveType::Linear);
        // The tests name these groups by index: this one is 0, the next is 1.
        road.addTriggerGroup("Park");
        road.addTriggerGroup("Collect");
        follower.setRoad(&road);
    }

    // A trigger whose listener records its name.
    platform::SplineTrigger& trigger(int group, double percent, const std::string& name) {
        auto& t = road.addTrigger(group, percent, name);
        // The name is captured by copy, since the listener outlives this call and its argument.
        t.onCross.add([this, name](SplineFollower* who) {
            EXPECT_EQ(who, &follower);
            fired.push_back(name);
        });
        return t;
    }
    // move() takes a distance, so the fraction is scaled by the current length. It acts at once,
    // without a frame of the driver.
    void moveFraction(double fraction) { follower.move(fraction * road.length()); }
    using Names = std::vector<std::string>;
};

using Follower = Fixture;
using Triggers = Fixture;

TEST_F(Follower, MovesItsSpeedEachFrameAlongTheRoadFacingAhead) {
    struct Case {
        float speed;
        float scale;      // of the road object: the speed stays in world units
        float timeScale;  // followers run on game time
    };
    // At speed 11 a frame covers 11/60, about 0.183, so 20 frames cover about 3.67 and stay on the
    // first lane, which is 6 long at scale 1.
    for (Case c : {Case{11.0f, 1.0f, 1.0f}, Case{11.0f, 2.0f, 1.0f}, Case{3.0f, 1.0f, 1.0f},
                   Case{11.0f, 1.0f, 0.5f}}) {
        Engine e;
        HeadlessDriver d(e);
        e.time().timeScale = c.timeScale;
        auto& r = e.createObject("road").addComponent<SplineRoad>();
        r.setPoints({{-3, 0, 1}, {3, 0, 1}, {3, 0, -1}, {-3, 0, -1}});
        r.setClosed(true);
        r.setType(CurveType::Linear);
        r.transform().setLocalScale(glm::vec3(c.scale));
        GameObject& o = e.createObject("car");
        // Following starts at the road point nearest the car, so the car is put on percent 0
        // first; otherwise the first step would include a jump onto the road.
        o.transform.setPosition(r.evaluatePosition(0.0));
        auto& f = o.addComponent<SplineFollower>();
        f.followSpeed = c.speed;
        f.setRoad(&r);
        f.setFollow(true);
        glm::vec3 last = o.transform.position();
        for (int i = 0; i < 20; ++i) {
            d.step();
            const glm::vec3 now = o.transform.position();
            EXPECT_NEAR(glm::distance(now, last), c.speed * c.timeScale / 60.0f, 1e-4f)
                << "frame " << i;
            EXPECT_NEAR(now.z, c.scale, 1e-5f);  // still on the first lane
            last = now;
        }
        // At scale 2 this holds only if length() is in world units too, 32 instead of 16.
        EXPECT_NEAR(f.percent() * r.length(), 20 * c.speed * c.timeScale / 60.0, 1e-3);
        const glm::vec3 ahead = o.transform.forward();
        EXPECT_NEAR(ahead.x, 1.0f, 1e-4f);
    }
}

TEST_F(Follower, TakesUpTheRoadAtThePointNearestTheCarAndOnlyMovesWhileFollowing) {
    car.transform.setPosition({0, 0, 1.4f});
    follower.followSpeed = 6.0f;
    driver.runFrames(3);
    EXPECT_EQ(car.transform.position(), glm::vec3(0, 0, 1.4f));  // not following yet
    follower.setFollow(true);
    // The nearest point is (0, 0, 1), 3 units from the start. The percent is already set here,
    // before any frame has run.
    EXPECT_NEAR(follower.percent(), 3.0 / 16.0, 1e-6);
    // One frame at speed 6 moves the car 6/60 = 0.1 and brings it from z = 1.4 onto the lane.
    driver.step();
    EXPECT_NEAR(car.transform.position().x, 0.1f, 1e-5f);
    EXPECT_NEAR(car.transform.position().z, 1.0f, 1e-5f);
    follower.setFollow(false);
    driver.runFrames(5);
    EXPECT_NEAR(car.transform.position().x, 0.1f, 1e-5f);
}

TEST_F(Follower, LoopsOnAClosedRoadAndStopsAtTheEndOfAnOpenOne) {
    // 0.9 + 0.2 passes the seam and wraps to 0.1.
    follower.setPercent(0.9);
    moveFraction(0.2);
    EXPECT_NEAR(follower.percent(), 0.1, 1e-9);

    road.setClosed(false);  // length 14 now, ending at (-3, 0, -1)
    trigger(0, 1.0, "end");
    follower.setPercent(0.95);
    follower.setFollow(true);
    follower.followSpeed = 10.0f;
    // 0.05 of 14 leaves 0.7 to go at 10/60 a frame, so the end comes in the fifth frame. The
    // remaining frames show that standing there does not fire the trigger again.
    driver.runFrames(30);
    EXPECT_EQ(follower.percent(), 1.0);
    EXPECT_TRUE(follower.follow());
    EXPECT_EQ(car.transform.position(), glm::vec3(-3, 0, -1));
    EXPECT_EQ(fired, Names{"end"});  // once, on arrival
}

TEST_F(Follower, DoesNothingOnceItsRoadIsGone) {
    follower.setFollow(true);
    follower.followSpeed = 5.0f;
    engine.destroy(roadObject);
    driver.runFrames(3);
    EXPECT_EQ(follower.road(), nullptr);
    // Taken after the road has gone, so the check is that the car stays put from here on.
    const glm::vec3 p = car.transform.position();
    driver.runFrames(3);
    EXPECT_EQ(car.transform.position(), p);
}

TEST_F(Triggers, FireOnlyWhenCrossedMovingForward) {
    trigger(0, 0.4, "Park");
    follower.setPercent(0.5);
    moveFraction(-0.2);  // backwards over it
    EXPECT_TRUE(fired.empty());
    EXPECT_NEAR(follower.percent(), 0.3, 1e-9);
    // setPercent places the follower without crossing anything, in either direction.
    follower.setPercent(0.45);  // put across it
    follower.setPercent(0.3);
    EXPECT_TRUE(fired.empty());
    // From 0.3 to 0.45 passes 0.4 and fires; the next move, to 0.6, has no trigger in its way.
    moveFraction(0.15);
    EXPECT_EQ(fired, Names{"Park"});
    moveFraction(0.15);
    EXPECT_EQ(fired, Names{"Park"});
}

TEST_F(Triggers, SeveralInOneFrameFireOnceEachInRoadOrder) {
    // Added out of road order; the move crosses all three at once.
    trigger(0, 0.3, "c");
    trigger(0, 0.1, "a");
    trigger(0, 0.2, "b");
    trigger(0, 0.6, "beyond");
    follower.setPercent(0.05);
    // Covers 0.05 to 0.35, so the trigger at 0.6 is not reached.
    moveFraction(0.3);
    EXPECT_EQ(fired, (Names{"a", "b", "c"}));
    // Even a move of more than a lap reports each trigger once.
    fired.clear();
    // The order starts from where the follower stands, 0.35: first 0.6, then over the seam to 0.1,
    // 0.2 and 0.3.
    moveFraction(2.5);
    EXPECT_EQ(fired, (Names{"beyond", "a", "b", "c"}));
}

TEST_F(Triggers, FireAcrossTheSeamOfAClosedRoadInOrder) {
    trigger(0, 0.02, "after seam");
    trigger(0, 0.97, "before seam");
    trigger(0, 0.5, "far");
    trigger(0, 1.0, "on seam");  // the same place as 0
    follower.setPercent(0.95);
    // From 0.95 to 1.05, which reads as 0.05; the trigger at 0.5 is not on this stretch.
    moveFraction(0.1);
    EXPECT_EQ(fired, (Names{"before seam", "on seam", "after seam"}));
    EXPECT_NEAR(follower.percent(), 0.05, 1e-9);
}

TEST_F(Triggers, AFollowerStartingOnATriggerFiresItOnItsFirstMoveOnly) {
    trigger(0, 0.25, "Park");
    follower.setPercent(0.25);
    // The starting point counts as part of this first move, to 0.26; the second move starts beyond
    // the trigger.
    moveFraction(0.01);
    moveFraction(0.01);
    EXPECT_EQ(fired, Names{"Park"});
}

TEST_F(Triggers, ListenersRunInTheOrderAdded) {
    std::vector<std::string> order;
    auto& t = road.addTrigger(0, 0.3, "Park");
    for (const char* who : {"slot", "car 1", "car 2", "car 3"}) {
        t.onCross.add([&order, who](SplineFollower*) { order.push_back(who); });
    }
    follower.setPercent(0.2);
    follower.setFollow(true);
    // That is 192 units a second, or 3.2 in a frame: from 0.2 to 0.4, over the trigger at 0.3.
    follower.followSpeed = 16.0f * 0.2f * 60.0f;  // 0.2 of the road in one frame
    driver.step();
    EXPECT_EQ(order, (Names{"slot", "car 1", "car 2", "car 3"}));
}

TEST_F(Triggers, OnlyTheFollowersGroupIsReportedAndAListenerMaySwitchIt) {
    trigger(0, 0.1, "Park 0");
    trigger(1, 0.15, "Collect 0");
    trigger(0, 0.3, "Park 1");
    trigger(1, 0.35, "Collect 1");
    // The switch takes effect within the same move: after 0.1 the follower reports group 1 at 0.15
    // and 0.35 and passes "Park 1" at 0.3 in silence.
    road.triggerGroup(0)->triggers[0]->onCross.add([](SplineFollower* f) {
        f->setTriggerGroup(1);  // reservations made: listen to the columns now
    });
    follower.setPercent(0.0);
    moveFraction(0.5);
    EXPECT_EQ(fired, (Names{"Park 0", "Collect 0", "Collect 1"}));

    fired.clear();
    // Group -1 listens to nothing; the two half laps below pass all four triggers.
    follower.setTriggerGroup(-1);
    moveFraction(0.5);
    moveFraction(0.5);
    EXPECT_TRUE(fired.empty());
}

TEST_F(Triggers, AListenerThatStopsFollowingEndsTheMoveAndDisabledTriggersStaySilent) {
    trigger(0, 0.1, "mine");
    trigger(0, 0.2, "next slot");
    trigger(0, 0.05, "switched off").enabled = false;
    // Triggers keep the order they were added in, so index 0 is "mine" although "switched off"
    // lies earlier on the road.
    road.triggerGroup(0)->triggers[0]->onCross.add(
        [](SplineFollower* f) { f->setFollow(false); });  // the car parks
    follower.setPercent(0.0);
    follower.setFollow(true);
    // Would reach 0.5, but the stop at 0.1 ends it before "next slot" at 0.2.
    moveFraction(0.5);
    EXPECT_EQ(fired, Names{"mine"});
}

}  // namespace
