// The real scenes, run headless from start-up: the game scene builds the board of the
// level the save record points at, from the shipped scene data and level files.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "board/board_report.hpp"
#include "board/border_script.hpp"
#include "board/game_manager.hpp"
#include "board/level_asset_file.hpp"
#include "board/scene_data.hpp"
#include "boarding/field_script.hpp"
#include "cars/clickable_object.hpp"
#include "content/scenes.hpp"
#include "platform/backends/headless/headless_driver.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/resources.hpp"
#include "platform/device/headless/headless_device.hpp"
#include "platform/spline/spline_road.hpp"
#include "shell/kivo.hpp"
#include "support/shipped_level_numbers.hpp"
#include "support/temp_folder.hpp"

namespace carpool {
namespace {

namespace fs = std::filesystem;

// Boots the shipped start scene on a headless device, runs it through to the game scene, and
// compares the board built there with counts worked out separately from the level file. Each test
// calls startUp once; later boards come from reloading the game scene in the same engine. The save
// record is shared by the whole process: tests change it between loads to pick a level, and shell
// state is reset before and after each test.
class ShippedBoard : public ::testing::Test {
  protected:
    void SetUp() override {
        resetShellState();
        device = std::make_unique<platform::HeadlessDevice>(folder / "data");
        engine = std::make_unique<platform::Engine>();
        driver = std::make_unique<platform::HeadlessDriver>(*engine);
    }
    // The driver was built on a reference to the engine, so it goes first. The final reset keeps
    // this test's save state out of the next one.
    void TearDown() override {
        driver.reset();
        engine.reset();
        device.reset();
        resetShellState();
    }

    // From the start scene until the game scene has run its first frame.
    GameManager& startUp(GameSceneOptions options = {}) {
        registerScenes(*engine, std::move(options));
        engine->loadSceneImmediately(kStartScene);
        EXPECT_TRUE(
            driver->runUntil([&] { return engine->activeSceneIndex() == kGameScene; }, 900));
        // The scene index can change before the new scene has run a frame, hence one extra step.
        driver->step();
        EXPECT_NE(GameManager::instance, nullptr);
        return *GameManager::instance;
    }

    // The shipped level asset with this number.
    LevelScriptable shippedLevel(int number) {
        SceneDataResult scene = loadSceneData(gameSceneDataPath(), platform::assets::root());
        EXPECT_GE(static_cast<int>(scene.data.levelFiles.size()), number);
        // Levels count from 1 and the file list from 0, so level 3 is entry 2.
        LevelAssetResult read = readLevelAsset(scene.data.levelFiles.at(number - 1));
        EXPECT_TRUE(read) << read.error;
        return *read.level;
    }

    static void expectBoardOf(const GameManager& gm, const LevelScriptable& level) {
        ASSERT_TRUE(gm.boardBuilt());
        int w = 0, h = 0, holes = 0;
        for (const auto& f : level.field_bottom) {
            // Size is the largest coordinate plus one: cells with x from 0 to 4 give w = 5. Holes
            // count towards the size too.
            w = std::max(w, f.x + 1);
            h = std::max(h, f.y + 1);
            holes += f.fieldMechanicType == MechanicType::Null ? 1 : 0;
        }
        EXPECT_EQ(gm.field_bottom.width(), w);
        EXPECT_EQ(gm.field_bottom.height(), h);
        // One waypoint per cell that is not a hole: 5 by 6 with 2 holes gives 28.
        EXPECT_EQ(static_cast<int>(gm.wayPoints.size()), w * h - holes);
        std::size_t hidden = 0;
        // Each colour listed in a tube is one more car beyond those on the cells: 28 waypoints and
        // a tube of 3 give 31 clickables.
        for (const auto& t : level.field_tube) hidden += t.color.size();
        EXPECT_EQ(gm.clickables.size(), gm.wayPoints.size() + hidden);
        EXPECT_EQ(gm.spline->triggerGroupCount(), 2u);
        EXPECT_EQ(gm.spline->triggerGroup(1)->size(), gm.field_top.size());
    }

    // Must stay above folder, which is initialised from it.
    testing::TempFolder temp;
    fs::path folder = temp.path();
    // Starts capturing before SetUp, so start-up messages are checked as well.
    platform::LogCapture log;
    std::unique_ptr<platform::HeadlessDevice> device;
    std::unique_ptr<platform::Engine> engine;
    std::unique_ptr<platform::HeadlessDriver> driver;
};

TEST_F(ShippedBoard, FirstPlayBuildsLevelOneWithoutErrors) {
    GameManager& gm = startUp();
    expectBoardOf(gm, shippedLevel(1));
    for (const auto& line : log.lines())
        EXPECT_NE(line.level, platform::LogLevel::Error) << line.text;
    // Level 1: the slots authored to open later are locked.
    nlohmann::json report = describeBoard(gm);
    for (const auto& slot : report["slots"])
        EXPECT_EQ(slot["locked"].get<bool>(), slot["needLevel"].get<int>() > 1);
    // The frames were sized and stay shown.
    EXPECT_TRUE(gm.borderBot->gameObject().activeInHierarchy());
    EXPECT_GT(gm.borderBot->x, 0.0f);
}

TEST_F(ShippedBoard, EveryShippedLevelBuildsWhenItsTurnComes) {
    startUp();
    SceneDataResult scene = loadSceneData(gameSceneDataPath(), platform::assets::root());
    for (int n = 1; n <= scene.data.selector.levelCount; ++n) {
        if (!testing::shippedLevelChecked(n)) continue;
        // The record holds the level before the one to play: 0 selects level 1.
        Kivo::SaveData->level = n - 1;
        engine->loadScene(kGameScene);
        driver->runFrames(2);
        SCOPED_TRACE(n);
        // Fetched afresh after each reload, since the manager startUp returned belonged to the
        // replaced scene.
        ASSERT_NE(GameManager::instance, nullptr);
        expectBoardOf(*GameManager::instance, shippedLevel(n));
        // Cars the player can tap exist on every level.
        int clickable = 0;
        for (ClickableObject* car : GameManager::instance->clickables)
            clickable += car->IsClickable() ? 1 : 0;
        EXPECT_GT(clickable, 0);
    }
}

TEST_F(ShippedBoard, AGivenLevelIsPlayedWhateverTheSaveSaysAndAfterAReload) {
    auto level = std::make_shared<LevelScriptable>(shippedLevel(3));
    GameManager& gm = startUp({level, std::nullopt});
    // This save alone would select level 1, yet level 3 is on the board.
    EXPECT_EQ(Kivo::GetLevel(), 0);
    EXPECT_EQ(gm.currentLevel, level);
    expectBoardOf(gm, *level);

    Kivo::SaveData->level = 1;
    engine->loadScene(kGameScene);
    driver->runFrames(2);
    ASSERT_NE(GameManager::instance, nullptr);
    // Compares pointers, so the reload must reuse the given level object itself.
    EXPECT_EQ(GameManager::instance->currentLevel, level);
}

}  // namespace
}  // namespace carpool
