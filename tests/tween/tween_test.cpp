// Transform tweens in the engine's frame: paths (Catmull-Rom and straight, look-ahead),
// moves, scale, punch, the clock and callback order, stop versus complete, pause, real
// time, and death with the target.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <glm/gtx/norm.hpp>

#include "platform/backends/headless/headless_driver.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/tween/tween.hpp"
#include "platform/tween/tween_scheduler.hpp"

using platform::CurveType;
using platform::Ease;
using platform::Engine;
using platform::GameObject;
using platform::HeadlessDriver;
using platform::TweenChannel;
using platform::TweenHandle;
namespace tween = platform::tween;

namespace {

// Runs a function in onUpdate of one frame, as game code does.
struct OnUpdate : platform::Component {
    // The function is moved out before it is called, so it runs in one frame only, and while it
    // runs the member is already empty. A callback may therefore store a new function here for the
    // next frame.
    std::function<void()> once;
    void onUpdate() override {
        if (once) std::exchange(once, nullptr)();
    }
};

// The driver keeps hold of the engine, so the engine is declared first and is destroyed last. The
// object belongs to the engine; this is only a reference, and it dangles once a test destroys the
// object and steps the frame. The aliases below give this one fixture several suite names, so
// tests are grouped by topic without repeating the setup.
struct Fixture : ::testing::Test {
    Engine engine;
    HeadlessDriver driver{engine};
    GameObject& object = engine.createObject("car");

    // Cast to a signed int so that it compares with plain literals and with the -1 some tests use
    // for "not yet". The frames counted in the tests are a sixtieth of a second long: 0.5 s is 30
    // frames.
    int frame() const { return static_cast<int>(engine.time().frameCount); }
};

// The tolerance is a straight-line distance, not a limit for each component. Both vectors are
// printed on failure, since the distance alone would not tell which axis is off.
void expectNear(glm::vec3 a, glm::vec3 b, float tolerance, const std::string& what = {}) {
    EXPECT_LE(glm::distance(a, b), tolerance)
        << what << " (" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y
        << ", " << b.z << ")";
}

using PathTween = Fixture;
using TweenClock = Fixture;
using TweenControl = Fixture;
using TweenLifetime = Fixture;

// The path takes 4 s, which is 240 frames, so the 250 steps below leave ten spare for it to
// finish. The straight distance through the points is about 3.41, or 0.014 a frame. The nearest
// sample is then about 0.007 from a point at worst, which is why 0.01 is a fair limit further
// down.
TEST_F(PathTween, CatmullRomPassesThroughEveryPointAndEndsOnTheLast) {
    const std::vector<glm::vec3> points{{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {2, 0, 2}};
    // Slow enough that one frame moves the car less than 0.02 units. Started from an update,
    // its first step (by 0) puts the car on the first point.
    object.addComponent<OnUpdate>().once = [&] {
        tween::movePath(object.transform, points, 4.0f).setEase(Ease::Linear).setResolution(10);
    };
    std::vector<glm::vec3> visited;
    for (int i = 0; i < 250; ++i) {
        driver.step();
        visited.push_back(object.transform.position());
    }
    for (glm::vec3 p : points) {
        float best = 1e9f;
        for (glm::vec3 v : visited) best = std::min(best, glm::distance(v, p));
        EXPECT_LT(best, 0.01f) << p.x << "," << p.z;
    }
    // Compared exactly, not within a tolerance: the finished path has to leave the car on the
    // given point itself, or later code that compares positions would see a small error.
    EXPECT_EQ(object.transform.position(), points.back());
    EXPECT_FALSE(tween::isTweening(object.transform));
    // A curve, not the corners of the polyline: half way along the first bend it bulges
    // away from the chord between points 1 and 2.
    bool offChord = std::any_of(visited.begin(), visited.end(), [](glm::vec3 v) {
        // A straight segment from (1,0,0) to (1,0,1) keeps x at 1, so an x above 1.02 can only
        // come from a curve. The limits on z leave out the last segment, where x exceeds 1 on a
        // straight path too.
        return v.z > 0.2f && v.z < 0.8f && v.x > 1.02f;
    });
    EXPECT_TRUE(offChord);
}

TEST_F(PathTween, LinearPathMovesAtConstantSpeedAlongStraightSegments) {
    // Total length 2; after half the time the car stands on the corner.
    tween::movePath(object.transform, {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}}, 1.0f, CurveType::Linear)
        .setEase(Ease::Linear);
    // Two units in one second: 30 frames cover 1 unit and end on the corner, and the 15 after them
    // cover another 0.5 along z. Speed depends on the length of the path, not on the number of
    // points.
    driver.runFrames(30);
    expectNear(object.transform.position(), {1, 0, 0}, 1e-4f);
    driver.runFrames(15);
    expectNear(object.transform.position(), {1, 0, 0.5f}, 1e-4f);
}

TEST_F(PathTween, LookAheadTurnsTheChosenAxisAlongThePathInFull3D) {
    // Each case pairs a path with the model axis that should face along it. The axes differ on
    // purpose, so an implementation that turned only +z would fail the second case.
    struct Case {
        std::vector<glm::vec3> points;
        glm::vec3 axis;     // the model's forward axis
        glm::vec3 expects;  // where that axis must point
    };
    const Case cases[] = {
        {{{0, 0, 0}, {10, 0, 0}}, {0, 0, 1}, {1, 0, 0}},
        {{{0, 0, 0}, {0, 0, -10}}, {1, 0, 0}, {0, 0, -1}},
        // Climbing: full 3-D orientation pitches the car up.
        {{{0, 0, 0}, {0, 10, 10}}, {0, 0, 1}, glm::normalize(glm::vec3(0, 1, 1))},
    };
    // A fresh engine for each case, so that no rotation, clock or running tween carries over from
    // the one before.
    for (const Case& c : cases) {
        Engine e;
        HeadlessDriver d(e);
        GameObject& o = e.createObject("o");
        tween::movePath(o.transform, c.points, 2.0f, CurveType::Linear)
            .setEase(Ease::Linear)
            .setLookAhead(0.05f, c.axis);
        // 30 frames are 0.5 s, a quarter of the 2 s path. Rotating the local axis by the object's
        // rotation gives its direction in the world, which is what the path has to match.
        d.runFrames(30);
        expectNear(o.transform.rotation() * c.axis, c.expects, 1e-3f, "mid way");
        d.runFrames(200);  // finished: still facing the way the path arrives
        expectNear(o.transform.rotation() * c.axis, c.expects, 1e-3f, "at the end");
    }
}

TEST_F(PathTween, LookAheadAnticipatesABend) {
    // Along +x, then a corner to +z: just before the corner the car already turns.
    tween::movePath(object.transform, {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}}, 2.0f, CurveType::Linear)
        .setEase(Ease::Linear)
        .setLookAhead(0.1f);
    // The path is 2 units long and lasts 2 s, so the car is at x = 0.917. The look-ahead is a
    // fraction of the whole length: 0.1 of 2 is 0.2, which puts the look point at (1, 0, 0.117).
    // The direction to it is about (0.58, 0, 0.81), so both components clear the 0.1 asked for
    // below.
    driver.runFrames(55);  // 0.917 of the first segment, look point 0.2 ahead
    const glm::vec3 f = object.transform.forward();
    EXPECT_GT(f.z, 0.1f);
    EXPECT_GT(f.x, 0.1f);
}

TEST_F(PathTween, WithoutLookAheadTheHeadingIsKept) {
    object.transform.setEulerAngles({0, 180, 0});
    // Kept as a quaternion and compared exactly at the end, so even a rewrite of the same heading
    // through another representation could show up.
    const glm::quat before = object.transform.rotation();
    tween::movePath(object.transform, {{0, 0, 0}, {3, 1, 2}}, 0.5f, CurveType::Linear);
    driver.runFrames(40);
    EXPECT_EQ(object.transform.rotation(), before);
    EXPECT_EQ(object.transform.position(), glm::vec3(3, 1, 2));
}

TEST_F(PathTween, ZeroLengthMovesCompleteInTheFrameTheyStart) {
    // A car on the exit row: one-point path, then a zero-length move onto the road, then
    // following; everything within the frame of the tap's update.
    object.transform.setPosition({2, 0, 0});
    std::vector<std::string> log;
    // Starts at a value different from updateFrame, so the comparison below fails if the chain
    // does not run at all.
    int completedFrame = -1;
    int updateFrame = 0;
    auto& u = object.addComponent<OnUpdate>();
    // The update comes before the tweens are stepped in a frame, so a tween made here still gets
    // its first step in the same frame. The second move is made inside the first one's completion
    // and has to be picked up by that same pass.
    u.once = [&] {
        updateFrame = frame();
        tween::movePath(object.transform, {object.transform.position()}, 0.0f)
            .setEase(Ease::Linear)
            .setLookAhead(0.05f)
            .onComplete([&] {
                log.push_back("path");
                const glm::vec3 p = object.transform.position();
                tween::movePath(object.transform, {p, p}, 0.0f, CurveType::Linear).onComplete([&] {
                    log.push_back("road");
                    completedFrame = frame();
                });
            });
    };
    driver.runFrames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"path", "road"}));
    EXPECT_EQ(completedFrame, updateFrame);
    EXPECT_EQ(object.transform.position(), glm::vec3(2, 0, 0));
    // A path without length has no direction to look along. The rotation must stay the identity (w
    // comes first here) instead of becoming a turn computed from a zero vector.
    EXPECT_EQ(object.transform.rotation(), glm::quat(1, 0, 0, 0));
    EXPECT_FALSE(engine.hasPendingWork());
}

TEST_F(PathTween, AnEndlessChainOfZeroLengthMovesCannotHangAFrame) {
    platform::LogCapture capture;
    int completions = 0;
    // The function hands itself on as the next completion and refers to itself by reference, so it
    // has to stay alive for as long as the frames are stepped.
    std::function<void()> again = [&] {
        ++completions;
        tween::moveTo(object.transform, {0, 0, 0}, 0.0f).onComplete(again);
    };
    tween::moveTo(object.transform, {0, 0, 0}, 0.0f).onComplete(again);
    driver.step();
    // The limit per frame must be high enough for honest chains, hence more than 100, yet finite,
    // or the step above would not return. The count is kept to show that the next frame continues
    // the chain instead of dropping it.
    const int firstFrame = completions;
    EXPECT_GT(firstFrame, 100);
    EXPECT_TRUE(capture.contains("too many tweens"));
    driver.step();
    EXPECT_GT(completions, firstFrame);  // the chain goes on, a slice per frame
}

TEST_F(TweenClock, FinishesOnTheSameFrameAsADelayedCallOfTheSameLength) {
    // Created between frames, and from an update: the tween's clock runs like invoke's.
    struct Plain : platform::Component {};
    auto& owner = object.addComponent<Plain>();
    int tweenFrame = 0;
    int invokeFrame = 0;
    // Made between frames, the tween counts the whole next frame, so 0.5 s ends on frame 30. The
    // delayed call is set to the same length to show that game code may mix both and rely on them
    // meeting.
    tween::scaleTo(object.transform, glm::vec3(2), 0.5f).onComplete([&] { tweenFrame = frame(); });
    owner.invoke("x", 0.5f, [&] { invokeFrame = frame(); });
    driver.runFrames(40);
    EXPECT_EQ(tweenFrame, 30);
    EXPECT_EQ(invokeFrame, tweenFrame);

    auto& u = object.addComponent<OnUpdate>();
    int createdAt = 0;
    // Made during an update, neither clock counts the frame it was made in. The end is therefore
    // 30 frames after createdAt, not 29.
    u.once = [&] {
        createdAt = frame();
        tween::scaleTo(object.transform, glm::vec3(1), 0.5f).onComplete([&] {
            tweenFrame = frame();
        });
        owner.invoke("y", 0.5f, [&] { invokeFrame = frame(); });
    };
    driver.runFrames(40);
    EXPECT_EQ(tweenFrame, createdAt + 30);
    EXPECT_EQ(invokeFrame, tweenFrame);
}

TEST_F(TweenClock, DelayThenStartUpdatesAndCompletionInOrder) {
    std::vector<std::string> log;
    int startFrame = 0;
    int completeFrame = 0;
    object.transform.setPosition({5, 0, 0});  // read when the tween starts, not before
    TweenHandle h = tween::moveTo(object.transform, {0, 0, 0}, 0.5f)
                        .setDelay(0.25f)
                        .setEase(Ease::Linear)
                        .onStart([&] {
                            log.push_back("start");
                            startFrame = frame();
                        })
                        .onUpdate([&] {
                            // Repeated updates are folded into one entry, so the log shows the
                            // order and not the number of frames. Reading the last entry needs a
                            // log that is not empty, which holds because onStart runs before the
                            // first update.
                            if (log.back() != "update") log.push_back("update");
                        })
                        .onComplete([&] {
                            log.push_back("complete");
                            completeFrame = frame();
                        });
    driver.runFrames(14);
    // Moved on frame 14, one frame before the 0.25 s delay ends. Had the start been read at
    // creation, the car would be at 2.5 on frame 30; read at the start, it is half way from 1 to
    // 0, at 0.5.
    object.transform.setPosition({1, 0, 0});
    EXPECT_TRUE(h.isActive());
    EXPECT_FALSE(h.hasStarted());
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(engine.hasPendingWork());
    driver.runFrames(16);  // frame 30: half way from where it stood at its start
    expectNear(object.transform.position(), {0.5f, 0, 0}, 1e-4f);
    driver.runFrames(30);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "update", "complete"}));
    // The delay takes 15 frames and the move another 30, so completion falls on frame 45: the
    // delay is added to the duration and not taken out of it.
    EXPECT_EQ(startFrame, 15);
    EXPECT_EQ(completeFrame, 45);
    EXPECT_FALSE(h.isActive());
    EXPECT_FALSE(engine.hasPendingWork());
}

TEST_F(TweenClock, MovesAndScalesLandExactlyOnTheirEnd) {
    // Values whose difference does not add back exactly in floating point.
    GameObject& parent = engine.createObject("FIELD TOP");
    parent.transform.setPosition({0.3f, 0, -1.7f});
    GameObject& child = engine.createObject("passenger", &parent);
    object.transform.setPosition({0.1f, 0.3f, -2.9f});
    object.transform.setLocalScale({0.3f, 0.7f, 1.1f});
    child.transform.setLocalPosition({-1.3f, 0, 0.45f});
    const glm::vec3 world{0.7f, 1.3f, 5.3f};
    const glm::vec3 scale{1.2f, 1.2f, 1.2f};
    const glm::vec3 local{-0.7f, 0, 0.15f};
    // In floating point, start + (end - start) can miss the end by a last digit. The exact
    // comparisons below pass only if the last step lands on the given value. The child has a moved
    // parent, which a local move must leave out of its sum.
    tween::moveTo(object.transform, world, 0.1f);
    tween::scaleTo(object.transform, scale, 0.1f);
    tween::moveLocalTo(child.transform, local, 0.1f);
    // 0.1 s is six frames; the seventh shows that nothing moves them after the end.
    driver.runFrames(7);
    EXPECT_EQ(object.transform.position(), world);
    EXPECT_EQ(object.transform.localScale(), scale);
    EXPECT_EQ(child.transform.localPosition(), local);
}

TEST_F(TweenClock, RealTimeTweensIgnoreTheTimeScale) {
    GameObject& other = engine.createObject("ui");
    // With the scale at 0 the game clock stands still, as in a paused game. The first tween stays
    // at its start however many frames run, while the real-time one needs 15 of the 20.
    engine.time().timeScale = 0.0f;
    tween::scaleTo(object.transform, glm::vec3(2), 0.25f).setEase(Ease::Linear);
    tween::scaleTo(other.transform, glm::vec3(2), 0.25f).setEase(Ease::Linear).setRealTime();
    driver.runFrames(20);
    EXPECT_EQ(object.transform.localScale(), glm::vec3(1));
    EXPECT_EQ(other.transform.localScale(), glm::vec3(2));
}

TEST_F(TweenClock, ScaleByACurveSwellsAndReturns) {
    // A pop: the curve is the fraction of the way to 1.2, starting and ending at 0.
    const platform::FloatCurve popup{{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.0f}};
    object.transform.setLocalScale(glm::vec3(1));
    tween::scaleTo(object.transform, glm::vec3(1.2f), 0.1f).setEase(popup);
    float peak = 0;
    for (int i = 0; i < 6; ++i) {
        driver.step();
        peak = std::max(peak, object.transform.localScale().x);
    }
    EXPECT_NEAR(peak, 1.2f, 1e-4f);  // frame 3 of 6 is the curve's middle key
    // The end comes from the curve's last value, 0, and not from the target: the scale returns to
    // 1 even though the tween was asked to go to 1.2.
    EXPECT_EQ(object.transform.localScale(), glm::vec3(1));
}

TEST_F(TweenClock, PunchSwingsOutFirstAndReturnsToTheStart) {
    struct Case {
        float elasticity;
        bool crossesBack;
    };
    for (Case c : {Case{1.0f, true}, Case{0.0f, false}}) {
        Engine e;
        // At this step the 0.15 s punch spans 90 frames. At the usual frame length it would have
        // only nine, too few to catch the peaks of ten swings.
        HeadlessDriver d(e, 1.0f / 600.0f);  // fine frames to see every swing
        GameObject& o = e.createObject("o");
        o.transform.setLocalPosition({1, 2, 3});
        const glm::vec3 punch{0, 0, 1.0f / 15.0f};
        bool done = false;
        tween::punchPosition(o.transform, punch, 0.15f, 10, c.elasticity)
            .setEase(Ease::InOutBounce)
            .onComplete([&] { done = true; });
        float firstMove = 0, most = 0, least = 0;
        while (!done) {
            d.step();
            const float dz = o.transform.localPosition().z - 3.0f;
            // Zero stands for "no move seen yet", and the threshold keeps rounding noise from
            // being taken for the first swing and its direction.
            if (firstMove == 0 && std::abs(dz) > 1e-4f) firstMove = dz;
            most = std::max(most, dz);
            least = std::min(least, dz);
            EXPECT_EQ(o.transform.localPosition().x, 1.0f);
        }
        EXPECT_GT(firstMove, 0.0f);
        EXPECT_GT(most, punch.z * 0.3f);
        EXPECT_LE(most, punch.z);
        // With elasticity 1 the object swings past its start to the other side; with 0 it swings
        // out and back without passing it. The threshold again allows for rounding.
        EXPECT_EQ(least < -1e-4f, c.crossesBack) << "elasticity " << c.elasticity;
        EXPECT_EQ(o.transform.localPosition(), glm::vec3(1, 2, 3));
    }
}

TEST_F(TweenControl, StopLeavesItWhereItIsCompleteJumpsToTheEnd) {
    GameObject& other = engine.createObject("other");
    int completions = 0;
    TweenHandle a =
        tween::moveTo(object.transform, {10, 0, 0}, 1.0f).setEase(Ease::Linear).onComplete([&] {
            ++completions;
        });
    TweenHandle b =
        tween::moveTo(other.transform, {10, 0, 0}, 1.0f).setEase(Ease::Linear).onComplete([&] {
            ++completions;
        });
    driver.runFrames(30);
    // Both are half way, at x = 5. Stopping keeps that position and runs no completion; completing
    // writes the end and runs it, so the count below is 1 and comes from the second tween alone.
    a.stop();
    b.complete();
    b.complete();  // already over: nothing
    expectNear(object.transform.position(), {5, 0, 0}, 1e-4f);
    EXPECT_EQ(other.transform.position(), glm::vec3(10, 0, 0));
    EXPECT_EQ(completions, 1);
    // Runs well past the planned end of both, so a stopped tween that was still being stepped
    // would show up as a move or a second completion.
    driver.runFrames(60);
    expectNear(object.transform.position(), {5, 0, 0}, 1e-4f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(a.isActive());
    EXPECT_EQ(engine.service<platform::TweenScheduler>().count(), 0u);
}

TEST_F(TweenControl, StoppedByItsOwnLastUpdateItDoesNotComplete) {
    // Stopping from the update of the last step ends it there; completing from it runs
    // the completion once.
    for (bool stop : {true, false}) {
        Engine e;
        HeadlessDriver d(e);
        GameObject& o = e.createObject("o");
        int completions = 0;
        // Declared before the tween is built, because the update callback captures it by reference
        // and has to see the handle that is assigned afterwards.
        TweenHandle h;
        h = tween::scaleTo(o.transform, glm::vec3(2), 0.05f)
                .onUpdate([&] {
                    // Lets the earlier updates pass, so that the stop or completion comes from the
                    // last step, when the end value is already written but the completion has not
                    // run yet. That is the moment at which it could be skipped wrongly or run
                    // twice.
                    if (o.transform.localScale().x < 2.0f) return;
                    if (stop) {
                        h.stop();
                    } else {
                        tween::completeAll(o.transform);
                    }
                })
                .onComplete([&] { ++completions; });
        d.runFrames(10);
        EXPECT_EQ(completions, stop ? 0 : 1) << (stop ? "stop" : "complete");
        EXPECT_FALSE(h.isActive());
    }
}

TEST_F(TweenControl, CompleteWithoutCallbacksRunsNone) {
    int calls = 0;
    TweenHandle h = tween::scaleTo(object.transform, glm::vec3(3), 1.0f)
                        .onStart([&] { ++calls; })
                        .onUpdate([&] { ++calls; })
                        .onComplete([&] { ++calls; });
    // Completed before a single frame has run: the end value is still written, but even the start
    // callback, which a normal completion would run first, stays silent.
    h.complete(false);
    EXPECT_EQ(object.transform.localScale(), glm::vec3(3));
    EXPECT_EQ(calls, 0);
}

TEST_F(TweenControl, CompletingANotStartedTweenRunsStartThenComplete) {
    std::vector<std::string> log;
    tween::scaleTo(object.transform, glm::vec3(0), 0.125f)
        .setDelay(0.5f)
        .pause()
        .onStart([&] { log.push_back("start"); })
        .onComplete([&] { log.push_back("complete"); });
    // Neither the pause nor the remaining delay holds back a completion. The start callback still
    // comes first, so code that prepares something there can rely on it before onComplete. The
    // return value is the number of tweens affected.
    EXPECT_EQ(tween::completeAll(object.transform), 1);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "complete"}));
    EXPECT_EQ(object.transform.localScale(), glm::vec3(0));
}

TEST_F(TweenControl, AllOfAnObjectOptionallyOnlySomeChannels) {
    GameObject& other = engine.createObject("other");
    TweenHandle move = tween::moveTo(object.transform, {1, 0, 0}, 1.0f);
    TweenHandle turn =
        tween::movePath(object.transform, {{0, 0, 0}, {0, 0, 1}}, 1.0f).setLookAhead(0.05f);
    TweenHandle scale = tween::scaleTo(object.transform, glm::vec3(2), 1.0f);
    TweenHandle elsewhere = tween::moveTo(other.transform, {1, 0, 0}, 1.0f);
    EXPECT_EQ(turn.channels(), TweenChannel::Position | TweenChannel::Rotation);
    EXPECT_TRUE(tween::isTweening(object.transform, TweenChannel::Rotation));

    // A tween matches when it shares at least one of the channels asked for, and it is then
    // stopped as a whole. The path goes although it also moves the object; the plain move stays
    // because it does not touch rotation.
    EXPECT_EQ(tween::stopAll(object.transform, TweenChannel::Rotation), 1);
    EXPECT_FALSE(turn.isActive());
    EXPECT_TRUE(move.isActive());
    EXPECT_EQ(tween::completeAll(object.transform, false, TweenChannel::Scale), 1);
    EXPECT_EQ(object.transform.localScale(), glm::vec3(2));
    EXPECT_TRUE(move.isActive());
    // Without channels all that is left on the object is stopped. That is just the move, since the
    // path and the scale are already gone, and the tween on the other object is not touched.
    EXPECT_EQ(tween::stopAll(object.transform), 1);
    EXPECT_FALSE(move.isActive());
    EXPECT_TRUE(elsewhere.isActive());
    EXPECT_FALSE(tween::isTweening(object.transform));
}

TEST_F(TweenControl, CreatedPausedWaitsThenRunsItsFullCourseFromPlay) {
    std::vector<std::string> log;
    TweenHandle later = tween::moveLocalTo(object.transform, {0, 0, 4}, 0.5f)
                            .setEase(Ease::Linear)
                            .pause()
                            .onComplete([&] { log.push_back("later " + std::to_string(frame())); });
    EXPECT_FALSE(later.isPlaying());
    EXPECT_FALSE(engine.hasPendingWork());  // a paused tween alone does not keep the game busy
    // Plays the waiting tween from a completion on frame 15. It ends on frame 45, exactly 30
    // frames later, so neither the time spent paused nor the frame of the play call counts towards
    // its 0.5 s.
    tween::scaleTo(object.transform, glm::vec3(2), 0.25f).onComplete([&] {
        log.push_back("first " + std::to_string(frame()));
        later.play();
    });
    driver.runFrames(100);
    EXPECT_EQ(log, (std::vector<std::string>{"first 15", "later 45"}));
    EXPECT_EQ(object.transform.localPosition(), glm::vec3(0, 0, 4));
}

TEST_F(TweenControl, ACallbackMayStopItsOwnTweenOrStartAnotherOnTheSameObject) {
    int updates = 0;
    TweenHandle self;
    self = tween::scaleTo(object.transform, glm::vec3(2), 1.0f).onUpdate([&] {
        // The tween is stopped while its own step is still running, so the scheduler must cope
        // with it ending under its hands. Ten frames run, but the count stays at 3.
        if (++updates == 3) self.stop();
    });
    driver.runFrames(10);
    EXPECT_EQ(updates, 3);

    bool second = false;
    tween::scaleTo(object.transform, glm::vec3(1), 0.1f).onComplete([&] {
        // If the finished tween could still be found here, this call would run its completion
        // again from inside itself. The next tween is made only afterwards, so it is not completed
        // by this call.
        tween::completeAll(object.transform, true);  // the finished tween is not in the list
        tween::scaleTo(object.transform, glm::vec3(0), 0.1f).onComplete([&] { second = true; });
    });
    driver.runFrames(20);
    EXPECT_TRUE(second);
}

TEST_F(TweenControl, AnExceptionInACallbackIsLoggedAndTheTweenFinishes) {
    platform::LogCapture capture;
    bool completed = false;
    tween::scaleTo(object.transform, glm::vec3(2), 0.05f)
        .onStart([] { throw std::runtime_error("boom"); })
        .onComplete([&] { completed = true; });
    driver.runFrames(5);
    EXPECT_TRUE(completed);
    EXPECT_TRUE(capture.contains("boom"));
}

TEST_F(TweenLifetime, TweensDieWithTheirObjectAndWithLinkedObjects) {
    GameObject& slot = engine.createObject("slot");
    GameObject& car = engine.createObject("car2");
    int calls = 0;
    tween::moveTo(object.transform, {1, 0, 0}, 0.5f).onUpdate([&] { ++calls; }).onComplete([&] {
        ++calls;
    });
    // The tween changes the car but is tied to the slot as well. Destroying the slot ends it while
    // the car lives on, left at the scale it had reached.
    tween::scaleTo(car.transform, glm::vec3(2), 0.5f).linkTo(slot.lifetime()).onComplete([&] {
        ++calls;
    });
    driver.step();
    const int before = calls;
    engine.destroy(object);
    engine.destroy(slot);
    driver.step();  // destruction at the end of this frame: the object still runs in it
    const int during = calls;
    // Twice the frames the 0.5 s tweens would need, so a completion that was still due would have
    // been counted by now.
    driver.runFrames(60);
    EXPECT_EQ(during, before + 1);
    EXPECT_EQ(calls, during);
    EXPECT_LT(car.transform.localScale().x, 2.0f);
    EXPECT_EQ(engine.service<platform::TweenScheduler>().count(), 0u);
    EXPECT_FALSE(engine.hasPendingWork());
}

TEST_F(TweenControl, ATickFromACallbackStepsTheOthersAndDropsNoneUnderTheOuterTick) {
    // Tweens finished in the inner tick leave the list when the outer one ends, so the
    // outer one never steps a state that is gone nor skips one that follows it.
    GameObject& quick = engine.createObject("quick");
    GameObject& slow = engine.createObject("slow");
    auto& scheduler = engine.service<platform::TweenScheduler>();
    int quickDone = 0, slowDone = 0, updates = 0;
    tween::scaleTo(object.transform, glm::vec3(2), 1.0f).setEase(Ease::Linear).onUpdate([&] {
        // Testing for exactly 3 makes the inner tick happen once: if that tick calls this update
        // again, the count is already past 3 and it does not recurse.
        if (++updates == 3) scheduler.tick(0.5f, 0.5f);
    });
    tween::scaleTo(quick.transform, glm::vec3(2), 0.1f).onComplete([&] { ++quickDone; });
    tween::scaleTo(slow.transform, glm::vec3(3), 1.0f).setEase(Ease::Linear).onComplete([&] {
        ++slowDone;
    });
    // By the end of frame 3 the tweens have had 0.05 s from frames and 0.5 s from the inner tick.
    // That is past the quick one's 0.1 s, so it finishes inside the inner tick and the outer one
    // must not complete it again. The slow one is at 0.55 of its 1 s and still running.
    driver.runFrames(3);
    // Frame 3: the first tween's update ticks every tween by half a second more.
    EXPECT_EQ(quickDone, 1);
    EXPECT_EQ(quick.transform.localScale(), glm::vec3(2));
    EXPECT_EQ(slowDone, 0);
    driver.runFrames(60);
    EXPECT_EQ(quickDone, 1);
    EXPECT_EQ(slowDone, 1);
    EXPECT_EQ(slow.transform.localScale(), glm::vec3(3));
    EXPECT_EQ(object.transform.localScale(), glm::vec3(2));
    EXPECT_EQ(scheduler.count(), 0u);
}

TEST_F(TweenLifetime, HandlesOutliveTheirTweenHarmlessly) {
    TweenHandle h = tween::scaleTo(object.transform, glm::vec3(2), 0.1f);
    engine.destroy(object);
    // Three frames are fewer than the six the tween needs, so it ends because its object is gone
    // and not because it finished.
    driver.runFrames(3);
    EXPECT_FALSE(h.isActive());
    // Setters on a dead tween do nothing but still return a handle that can be chained, so game
    // code may keep a handle without checking it before each call. The default handle below, which
    // had no tween at all, behaves the same way.
    h.setEase(Ease::Linear).setDelay(1).onComplete([] {}).play().pause();
    h.stop();
    h.complete();
    TweenHandle empty;
    EXPECT_FALSE(empty.isPlaying());
    empty.complete();
}

}  // namespace
