// Scene loading: direct and background loads, keep-alive objects, unknown numbers.

#include <gtest/gtest.h>

#include "platform/backends/headless/headless_driver.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"

using platform::Component;
using platform::Engine;

namespace {

// Changes scenes through a fixture with two registered builders and checks what survives, what is
// freed and when. Counter counts creations and destructions in static fields, which can still be
// read once the objects are gone and so are reset for each test. The fixture loads scene 0
// directly, so a test begins with the "start" object in place. Loads and destructions requested
// after that are mostly followed by a driver step, because they take effect at the end of a frame.
struct Counter : Component {
    static inline int created = 0;
    static inline int destroyed = 0;
    void onCreate() override { ++created; }
    void onDestroy() override { ++destroyed; }
};

struct Scenes : ::testing::Test {
    Engine engine;
    platform::HeadlessDriver driver{engine};
    void SetUp() override {
        // Has to come before scene 0 is loaded, whose own Counter is the first creation counted.
        Counter::created = Counter::destroyed = 0;
        engine.registerScene(0, "Start",
                             [](Engine& e) { e.createObject("start").addComponent<Counter>(); });
        engine.registerScene(1, "Game", [](Engine& e) {
            auto& root = e.createObject("game");
            // The Counter sits on a child, so its destruction shows that dropping a scene reaches
            // below the root objects.
            e.createObject("board", &root).addComponent<Counter>();
        });
        engine.loadSceneImmediately(0);
    }
};

TEST_F(Scenes, ReloadKeepsKeepAliveObjectsAndDropsTheRest) {
    // Starts out below an object of the scene; keepAlive has to detach it, or it would go with its
    // parent.
    auto& keeper = engine.createObject("keeper", engine.find("start"));
    keeper.addComponent<Counter>();
    engine.keepAlive(keeper);
    EXPECT_EQ(keeper.parent(), nullptr);

    engine.loadScene(1);
    EXPECT_EQ(engine.activeSceneIndex(), 0);  // at the end of the frame, not before
    driver.step();
    EXPECT_EQ(engine.activeSceneIndex(), 1);
    EXPECT_EQ(engine.find("start"), nullptr);
    EXPECT_NE(engine.find("keeper"), nullptr);
    EXPECT_NE(engine.find("board"), nullptr);

    engine.loadScene(1);
    driver.step();
    EXPECT_NE(engine.find("keeper"), nullptr);
    // The roots are keeper and game; board is a child and does not count.
    EXPECT_EQ(engine.rootCount(), 2u);
    EXPECT_EQ(Counter::created, 4);    // start, keeper, board twice
    EXPECT_EQ(Counter::destroyed, 2);  // start, first board
}

TEST_F(Scenes, UnknownSceneLogsAndKeepsTheCurrentOne) {
    platform::LogCapture log;
    engine.loadScene(7);
    // An unknown number gives no handle at all, so a caller has to check for null before using it.
    EXPECT_EQ(engine.loadSceneAsync(8), nullptr);
    driver.step();
    EXPECT_EQ(engine.activeSceneIndex(), 0);
    EXPECT_NE(engine.find("start"), nullptr);
    EXPECT_EQ(log.count("cannot load scene 7: no such scene"), 1);
    EXPECT_EQ(log.count("cannot load scene 8: no such scene"), 1);
}

TEST_F(Scenes, BackgroundLoadRisesToNinetyPercentAndWaitsForActivation) {
    auto load = engine.loadSceneAsync(1);
    ASSERT_NE(load, nullptr);
    load->allowSceneActivation = false;
    int completed = 0;
    load->completed.add([&] { ++completed; });

    std::vector<float> progress;
    for (int i = 0; i < 6; ++i) {
        driver.step();
        // Read after each of six frames: 0.3 after the first, 0.9 after the last, and never
        // falling. The rest is kept for the activation, which is still held back.
        progress.push_back(load->progress());
    }
    EXPECT_FLOAT_EQ(progress.front(), 0.3f);
    EXPECT_FLOAT_EQ(progress.back(), 0.9f);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_FALSE(load->isDone());
    EXPECT_EQ(engine.activeSceneIndex(), 0);
    EXPECT_TRUE(engine.hasPendingWork());

    load->allowSceneActivation = true;
    // One frame is enough to switch scenes, finish the load and raise completed.
    driver.step();
    EXPECT_TRUE(load->isDone());
    EXPECT_FLOAT_EQ(load->progress(), 1.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(engine.activeSceneIndex(), 1);
    EXPECT_TRUE(engine.hasPendingWork());  // the new scene's first frame
    driver.step();
    EXPECT_FALSE(engine.hasPendingWork());
}

TEST_F(Scenes, DeferredDestructionFreesAtTheEndOfTheFrame) {
    auto* start = engine.find("start");
    // Tells whether the object still exists without touching the pointer, which must not be used
    // after the step.
    auto life = start->lifetime();
    engine.destroy(*start);
    engine.destroy(*start);  // twice is once
    EXPECT_FALSE(life.expired());
    EXPECT_NE(engine.find("start"), nullptr);
    driver.step();
    EXPECT_TRUE(life.expired());
    EXPECT_EQ(engine.find("start"), nullptr);
    EXPECT_EQ(Counter::destroyed, 1);
}

TEST_F(Scenes, DestroyingOneComponentKeepsTheObject) {
    auto* start = engine.find("start");
    engine.destroy(*start->getComponent<Counter>());
    EXPECT_EQ(start->getComponent<Counter>(), nullptr);  // gone from queries at once
    // The component's onDestroy runs here, although queries stopped finding it as soon as it was
    // queued.
    driver.step();
    EXPECT_EQ(Counter::destroyed, 1);
    EXPECT_NE(engine.find("start"), nullptr);
    EXPECT_TRUE(start->components().empty());
}

TEST_F(Scenes, LoadingNowFromInsideAHookWaitsForTheEndOfTheFrame) {
    // From an update (the frame is walking the components) and from a creation hook run
    // at the end of a scene build (the build is walking its objects).
    struct LoadsNow : Component {
        int scene = 1;
        bool inCreate = false;
        void onCreate() override {
            if (inCreate) engine().loadSceneImmediately(scene);
        }
        void onUpdate() override {
            if (!inCreate) engine().loadSceneImmediately(scene);
        }
    };
    engine.registerScene(2, "Loader", [](Engine& e) {
        auto& loader = e.createObject("loader").addComponent<LoadsNow>();
        // Can be set after adding because creation hooks wait for the end of the build; onCreate
        // then already sees true.
        loader.inCreate = true;
        e.createObject("after loader").addComponent<Counter>();
    });
    // Added outside a build, so onCreate runs at once with inCreate still false and does nothing.
    // The load comes from the first update.
    engine.find("start")->addComponent<LoadsNow>();
    driver.step();
    EXPECT_EQ(engine.activeSceneIndex(), 1);

    engine.loadSceneImmediately(2);
    // The outer load is done, while the load of scene 1 asked for in onCreate is still waiting for
    // the next frame to end.
    EXPECT_EQ(engine.activeSceneIndex(), 2);
    EXPECT_NE(engine.find("after loader"), nullptr);  // the build ran to its end
    EXPECT_TRUE(engine.hasPendingWork());
    driver.step();
    EXPECT_EQ(engine.activeSceneIndex(), 1);
    EXPECT_EQ(engine.find("loader"), nullptr);
}

TEST_F(Scenes, ExceptionsFromListenersOfEngineEventsAreLoggedAndTheFrameGoesOn) {
    struct Late : Component {
        int lateUpdates = 0;
        void onLateUpdate() override { ++lateUpdates; }
    };
    auto& late = engine.createObject("late").addComponent<Late>();
    // Without this the object would go with scene 0 and its count would stop short of the frame
    // count.
    engine.keepAlive(late.gameObject());
    // Added after the fixture loaded scene 0, so it throws for scene 1 alone, hence the single log
    // line.
    engine.sceneLoaded.add([](int) { throw std::runtime_error("loaded"); });
    int pointerEvents = 0;
    engine.input().pointerEvents.add([&](const platform::PointerEvent&) { ++pointerEvents; });
    engine.input().pointerEvents.add(
        [](const platform::PointerEvent&) { throw std::runtime_error("pointer"); });
    auto load = engine.loadSceneAsync(1);
    load->completed.add([] { throw std::runtime_error("completed"); });

    platform::LogCapture log;
    engine.input().pointerDown({10, 10});
    engine.input().pointerUp({10, 10});  // in one frame: the first throw loses no event
    // Stops once the load is done, or after at most 10 frames.
    driver.runUntil([&] { return load->isDone(); }, 10);
    driver.step();
    EXPECT_EQ(engine.activeSceneIndex(), 1);
    EXPECT_EQ(pointerEvents, 2);
    // One late update per frame, so no exception cut a frame short.
    EXPECT_EQ(late.lateUpdates, static_cast<int>(engine.time().frameCount));
    EXPECT_EQ(log.count("exception in pointer event of <engine>: pointer"), 2);
    EXPECT_EQ(log.count("exception in scene loaded event of <engine>: loaded"), 1);
    EXPECT_EQ(log.count("exception in scene load completion of <engine>: completed"), 1);
}

}  // namespace
