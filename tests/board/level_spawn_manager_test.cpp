// The level selector's play order: the first pass plays every level in order, later
// passes leave the tutorials out, and asking twice gives the same answer.

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "board/level_spawn_manager.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "shell/kivo.hpp"

namespace carpool {
namespace {

struct Selector : ::testing::Test {
    platform::Engine engine;
    LevelSpawnManager* selector = nullptr;

    void SetUp() override {
        resetShellState();
        selector = &engine.createObject("LevelSpawnManager").addComponent<LevelSpawnManager>();
        selector->spawn = false;
    }
    void TearDown() override {
        resetShellState();
        Kivo::SaveData.reset();
    }

    void saved(int level) {
        Kivo::SaveData = SaveData{};
        Kivo::SaveData->level = level;
    }
};

TEST_F(Selector, RegistersAtCreation) {
    EXPECT_EQ(LevelSpawnManager::scr, selector);
}

TEST_F(Selector, LevelOrderTable) {
    struct Case {
        int levelCount;
        std::vector<int> tutorials;
        int saved;
        int level;
        bool looped;
        int loops;
    };
    const Case cases[] = {
        {10, {1, 2}, 0, 1, false, 0},
        {10, {1, 2}, 9, 10, false, 0},
        {10, {1, 2}, 10, 3, true, 1},
        {10, {1, 2}, 17, 10, true, 1},
        {10, {1, 2}, 18, 3, true, 2},
        {10, {5}, 10, 1, true, 1},
        {10, {5}, 13, 4, true, 1},
        {10, {5}, 14, 6, true, 1},
        {3, {}, 3, 1, true, 1},
        {3, {}, 4, 2, true, 1},
        {3, {}, 2, 3, false, 0},
        {1, {}, 7, 1, true, 7},
        // A tutorial number that is not a level is not removed, yet still counts in T.
        {4, {9}, 4, 4, true, 0},
    };
    for (const Case& c : cases) {
        // A fresh selector per case: `loops` keeps its last value while not looping.
        selector = &engine.createObject("LevelSpawnManager").addComponent<LevelSpawnManager>();
        selector->levelCount = c.levelCount;
        selector->tutorialLevels = c.tutorials;
        saved(c.saved);
        SCOPED_TRACE(::testing::Message() << "count " << c.levelCount << " saved " << c.saved);
        EXPECT_EQ(selector->GetLevel(), c.level);
        EXPECT_EQ(selector->looped, c.looped);
        EXPECT_EQ(selector->loops, c.loops);
        EXPECT_EQ(selector->levelNumber, c.saved + 1);
    }
}

TEST_F(Selector, HighestSavedCounterStillGivesALevel) {
    // A save record can hold INT32_MAX; its level number does not fit an int.
    selector->levelCount = 10;
    selector->tutorialLevels = {1, 2};
    saved(std::numeric_limits<int>::max());
    // k = 2147483645 over the eight levels 3 to 10: entry 5.
    EXPECT_EQ(selector->GetLevel(), 8);
    EXPECT_EQ(selector->loops, 268435455);
    EXPECT_EQ(selector->levelNumber, std::numeric_limits<int>::max());
}

TEST_F(Selector, AskingAgainGivesTheSameAnswerAndList) {
    selector->levelCount = 10;
    selector->tutorialLevels = {1, 2};
    saved(12);
    int first = selector->GetLevel();
    std::vector<int> list = selector->lvlList;
    EXPECT_EQ(selector->GetLevel(), first);
    EXPECT_EQ(selector->GetLevel(), first);
    EXPECT_EQ(selector->lvlList, list);
    EXPECT_EQ(list, (std::vector<int>{3, 4, 5, 6, 7, 8, 9, 10}));
}

TEST_F(Selector, NoSaveRecordCountsAsFirstPlay) {
    selector->levelCount = 5;
    EXPECT_EQ(selector->GetLevel(), 1);
    EXPECT_EQ(selector->levelNumber, 1);
}

TEST_F(Selector, BrokenTutorialListStaysInsideTheLevels) {
    // Every level a tutorial, and more tutorial entries than levels passed: the scene
    // data refuses this, but selection itself must still give a level, not crash.
    selector->levelCount = 2;
    selector->tutorialLevels = {1, 2, 2, 2};
    platform::LogCapture log;
    for (int l : {2, 3, 4, 9}) {
        saved(l);
        int n = selector->GetLevel();
        EXPECT_GE(n, 1);
        EXPECT_LE(n, 2);
    }
    EXPECT_TRUE(log.contains("every level is a tutorial"));
}

TEST_F(Selector, LevelCountBelowOneBecomesOne) {
    selector->SetLevelCount(0);
    EXPECT_EQ(selector->levelCount, 1);
    selector->SetLevelCount(-4);
    EXPECT_EQ(selector->levelCount, 1);
    selector->SetLevelCount(6);
    EXPECT_EQ(selector->levelCount, 6);
}

TEST_F(Selector, StartBuildsTheOrderAndSpawnsNothingWhenSwitchedOff) {
    selector->levelCount = 3;
    saved(1);
    engine.step(1.0f / 60.0f);
    EXPECT_EQ(selector->lvlList, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(LevelSpawnManager::currentLevel, nullptr);
}

TEST_F(Selector, SpawnsTheDesignatedTemplate) {
    int built = 0;
    selector->spawn = true;
    selector->openThis = true;
    selector->openThisLevel = [&](platform::Engine& e,
                                  platform::GameObject* parent) -> platform::GameObject& {
        ++built;
        return e.createObject("Designated", parent);
    };
    engine.step(1.0f / 60.0f);
    EXPECT_EQ(built, 1);
    ASSERT_NE(LevelSpawnManager::currentLevel, nullptr);
    EXPECT_EQ(LevelSpawnManager::currentLevel->name(), "Designated");
    engine.destroy(selector->gameObject());
    engine.step(1.0f / 60.0f);
    EXPECT_EQ(LevelSpawnManager::currentLevel, nullptr);
    EXPECT_EQ(LevelSpawnManager::scr, nullptr);
}

TEST_F(Selector, MissingLevelResourceIsAWarningAndNoObject) {
    selector->spawn = true;
    selector->levelCount = 2;
    saved(1);
    platform::LogCapture log;
    engine.step(1.0f / 60.0f);
    EXPECT_EQ(selector->levelName, 2);
    EXPECT_EQ(LevelSpawnManager::currentLevel, nullptr);
    EXPECT_TRUE(log.contains("no level object at Levels/Level 2"));
}

}  // namespace
}  // namespace carpool
