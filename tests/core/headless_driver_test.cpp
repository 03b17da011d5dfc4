// The headless driver: fixed steps, running for a time, and running until idle.

#include <gtest/gtest.h>

#include "platform/backends/headless/headless_driver.hpp"
#include "platform/core/engine.hpp"

using platform::Component;
using platform::Engine;
using platform::HeadlessDriver;

namespace {

TEST(HeadlessDriver, IdleOnlyOnceFirstFramesTapsAndDestructionAreDone) {
    // Work that is not scheduled yet but that the next frame does: an onStart that
    // schedules a delayed call, a queued tap, an object queued for destruction.
    struct SchedulesOnStart : Component {
        bool fired = false;
        void onStart() override {
            invoke("later", 0.5f, [this] { fired = true; });
        }
    };
    Engine engine;
    HeadlessDriver driver(engine);
    auto& starter = engine.createObject("starter").addComponent<SchedulesOnStart>();
    EXPECT_TRUE(driver.runUntilIdle(100));
    EXPECT_TRUE(starter.fired);

    int pointerEvents = 0;
    engine.input().pointerEvents.add([&](const platform::PointerEvent&) { ++pointerEvents; });
    driver.pointerDown({1, 1});
    auto life = engine.createObject("doomed").lifetime();
    engine.destroy(*engine.find("doomed"));
    EXPECT_TRUE(engine.hasPendingWork());
    EXPECT_TRUE(driver.runUntilIdle(100));
    EXPECT_EQ(pointerEvents, 1);
    EXPECT_TRUE(life.expired());
}

TEST(HeadlessDriver, RunForCoversTheTimeInWholeSteps) {
    struct Case {
        float step;
        float seconds;
        std::int64_t frames;
    };
    for (Case c :
         {Case{1.0f / 60.0f, 1.0f, 60}, Case{1.0f / 60.0f, 0.51f, 31}, Case{0.25f, 1.0f, 4},
          Case{0.25f, -1.0f, 0}, Case{0.0f, 1.0f, 0}, Case{-0.5f, 1.0f, 0}}) {
        Engine engine;
        HeadlessDriver driver(engine, c.step);
        driver.runFor(c.seconds);
        EXPECT_EQ(engine.time().frameCount, c.frames) << c.step << " " << c.seconds;
    }
}

}  // namespace
