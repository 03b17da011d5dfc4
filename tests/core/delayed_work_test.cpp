// Delayed calls (game time) and waiting routines (real time): timing under the fixed
// step, cancellation, and their death with the owning object.

#include <gtest/gtest.h>

#include "platform/backends/headless/headless_driver.hpp"
#include "platform/core/engine.hpp"

using platform::Component;
using platform::Engine;
using platform::HeadlessDriver;

namespace {

// Checks when queued callbacks run by stepping a headless driver frame by frame and counting or
// logging what fired. Each test gets a fresh engine with one object and a bare component that owns
// the callbacks. Calls made with invoke follow scaled time and survive hiding, while routines
// follow unscaled time and end when their object is hidden; destroying the object ends both.
struct Plain : Component {};

// Members are built in declaration order, so the engine must stay first: the driver and the object
// both need it.
struct Fixture : ::testing::Test {
    Engine engine;
    HeadlessDriver driver{engine};
    platform::GameObject& object = engine.createObject("owner");
    Plain& owner = object.addComponent<Plain>();
};

using DelayedCall = Fixture;
using Routine = Fixture;

TEST_F(DelayedCall, FiresOnTheFrameThatReachesItsDelay) {
    struct Case {
        float delay;
        int frame;  // 1-based frame in which it fires, at 60 frames per second
    };
    // The frame is the delay times 60, rounded up, and never below 1: 0.51 s is 30.6 frames, so it
    // fires in frame 31.
    for (Case c : {Case{0.5f, 30}, Case{0.0f, 1}, Case{1.0f / 60.0f, 1}, Case{0.51f, 31}}) {
        // A new engine per case restarts frameCount, so it can be compared directly with the
        // expected frame.
        Engine e;
        HeadlessDriver d(e);
        auto& p = e.createObject("o").addComponent<Plain>();
        int firedAt = 0;
        p.invoke("ActiveTube", c.delay, [&] { firedAt = static_cast<int>(e.time().frameCount); });
        d.runFrames(40);
        EXPECT_EQ(firedAt, c.frame) << "delay " << c.delay;
    }
}

TEST_F(DelayedCall, FollowsGameTimeScale) {
    int fired = 0;
    engine.time().timeScale = 0.5f;
    owner.invoke("x", 0.5f, [&] { ++fired; });
    // At half speed a frame adds 1/120 s of game time, so 59 frames reach about 0.492 s and the
    // 60th reaches 0.5 s.
    driver.runFrames(59);
    EXPECT_EQ(fired, 0);
    driver.step();
    EXPECT_EQ(fired, 1);
}

TEST_F(DelayedCall, CancelByNameLeavesOthers) {
    std::vector<std::string> fired;
    owner.invoke("a", 0.1f, [&] { fired.push_back("a"); });
    owner.invoke("b", 0.1f, [&] { fired.push_back("b"); });
    EXPECT_TRUE(owner.isInvoking("a"));
    owner.cancelInvoke("a");
    EXPECT_FALSE(owner.isInvoking("a"));
    driver.runFrames(10);
    EXPECT_EQ(fired, std::vector<std::string>{"b"});
    EXPECT_FALSE(owner.isInvoking("b"));
}

TEST_F(DelayedCall, DiesWithItsObjectButNotWhenHidden) {
    int fired = 0;
    owner.invoke("x", 0.1f, [&] { ++fired; });
    object.setActive(false);
    driver.runFrames(10);
    EXPECT_EQ(fired, 1);

    owner.invoke("x", 0.1f, [&] { ++fired; });
    engine.destroy(object);
    driver.runFrames(10);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(engine.hasPendingWork());
}

TEST_F(DelayedCall, OneCallCancellingAnotherDueInTheSameFrame) {
    int fired = 0;
    // Both are due in the same frame, so a cancellation must also reach calls that are due but
    // have not run yet.
    owner.invoke("first", 0.1f, [&] { owner.cancelInvoke("second"); });
    owner.invoke("second", 0.1f, [&] { ++fired; });
    driver.runFrames(10);
    EXPECT_EQ(fired, 0);
}

TEST_F(DelayedCall, DueTogetherRunEarliestFirstCallsBeforeRoutines) {
    // One long step makes everything due in the same frame.
    driver.setFrameStep(0.5f);
    std::vector<std::string> order;
    owner.invoke("a", 0.3f, [&] { order.push_back("a"); });
    owner.invoke("b", 0.1f, [&] {
        order.push_back("b");
        owner.invoke("now", 0.0f, [&] { order.push_back("now"); });  // this frame, last
        owner.invoke("later", 0.1f, [&] { order.push_back("later"); });
    });
    owner.invoke("c", 0.1f, [&] { order.push_back("c"); });
    owner.startRoutine(0.2f, [&] { order.push_back("r1"); });
    owner.startRoutine(0.05f, [&] { order.push_back("r2"); });
    driver.step();
    // Equal delays keep the order of scheduling, so b precedes c. Routines sort by their own
    // delays after the calls, and the zero-delay call queued by b still runs in this frame, after
    // them.
    EXPECT_EQ(order, (std::vector<std::string>{"b", "c", "a", "r2", "r1", "now"}));
    driver.step();
    EXPECT_EQ(order.back(), "later");
}

TEST_F(Routine, CountsRealTimeNotGameTime) {
    int fired = 0;
    engine.time().timeScale = 0.0f;
    owner.startRoutine(0.25f, [&] { ++fired; });
    // 0.25 s is 15 real frames, so nothing may fire after 14 even though game time stands still.
    driver.runFrames(14);
    EXPECT_EQ(fired, 0);
    driver.step();
    EXPECT_EQ(fired, 1);
}

TEST_F(Routine, StoppedWhenItsObjectIsHiddenOrDestroyed) {
    int fired = 0;
    owner.startRoutine(0.1f, [&] { ++fired; });
    object.setActive(false);
    driver.runFrames(10);
    // Showing the object again must not revive the routine that hiding it stopped.
    object.setActive(true);
    driver.runFrames(10);
    EXPECT_EQ(fired, 0);

    auto& parent = engine.createObject("parent");
    auto& child = engine.createObject("child", &parent).addComponent<Plain>();
    child.startRoutine(0.1f, [&] { ++fired; });
    engine.destroy(parent);
    driver.runFrames(10);
    EXPECT_EQ(fired, 0);
    EXPECT_FALSE(engine.hasPendingWork());
}

TEST_F(Routine, RefusedOnAHiddenObjectAndStoppable) {
    int fired = 0;
    auto id = owner.startRoutine(0.1f, [&] { ++fired; });
    owner.stopRoutine(id);
    object.setActive(false);
    // An id of 0 means that the routine was refused.
    EXPECT_EQ(owner.startRoutine(0.1f, [&] { ++fired; }), 0u);
    object.setActive(true);
    driver.runFrames(10);
    EXPECT_EQ(fired, 0);
}

TEST_F(Routine, ChainedRoutinesRunInTurn) {
    std::vector<std::int64_t> frames;
    owner.startRoutine(0.1f, [&] {
        frames.push_back(engine.time().frameCount);
        owner.startRoutine(0.1f, [&] { frames.push_back(engine.time().frameCount); });
    });
    driver.runUntilIdle(100);
    ASSERT_EQ(frames.size(), 2u);
    // 0.1 s is 6 frames; the second wait starts inside frame 6, so it ends in frame 12.
    EXPECT_EQ(frames[0], 6);
    EXPECT_EQ(frames[1], 12);
}

}  // namespace
