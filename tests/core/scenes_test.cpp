// Scene loading: direct and background loads, keep-alive objects, unknown numbers.

#include <gtest/gtest.h>

#include "platform/backends/headless/headless_driver.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"

using platform::Component;
using platform::Engine;

namespace {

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
        Counter::created = Counter::destroyed = 0;
        engine.registerScene(0, "Start",
                             [](Engine& e) { e.createObject("start").addComponent<Counter>(); });
        engine.registerScene(1, "Game", [](Engine& e) {
            auto& root = e.createObject("game");
            e.createObject("board", &root).addComponent<Counter>();
        });
        engine.loadSceneImmediately(0);
    }
};

TEST_F(Scenes, ReloadKeepsKeepAliveObjectsAndDropsTheRest) {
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
    EXPECT_EQ(engine.rootCount(), 2u);
    EXPECT_EQ(Counter::created, 4);    // start, keeper, board twice
    EXPECT_EQ(Counter::destroyed, 2);  // start, first board
}

TEST_F(Scenes, UnknownSceneLogsAndKeepsTheCurrentOne) {
    platform::LogCapture log;
    engine.loadScene(7);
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
        progress.push_back(load->progress());
    }
    EXPECT_FLOAT_EQ(progress.front(), 0.3f);
    EXPECT_FLOAT_EQ(progress.back(), 0.9f);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_FALSE(load->isDone());
    EXPECT_EQ(engine.activeSceneIndex(), 0);
    EXPECT_TRUE(engine.hasPendingWork());

    load->allowSceneActivation = true;
    driver.step();
    EXPECT_TRUE(load->isDone());
    EXPECT_FLOAT_EQ(load->progress(), 1.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(engine.activeSceneIndex(), 1);
    EXPECT_FALSE(engine.hasPendingWork());
}

TEST_F(Scenes, DeferredDestructionFreesAtTheEndOfTheFrame) {
    auto* start = engine.find("start");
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
    driver.step();
    EXPECT_EQ(Counter::destroyed, 1);
    EXPECT_NE(engine.find("start"), nullptr);
    EXPECT_TRUE(start->components().empty());
}

}  // namespace
