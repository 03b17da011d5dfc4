#pragma once
// The whole game run headless on a board written as text (see board_layout.hpp): the
// real start-up in a fresh temporary data folder, the real game scene playing that level
// (also after reloads), the menu's PLAY button pressed on the screen, and taps on grid
// cells through the camera like a finger. Shell statics are reset before and after.
// After every frame the board's rules (boarding/board_invariants.hpp) are checked; a
// broken one fails the test.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "board/game_manager.hpp"
#include "board/scene_data.hpp"
#include "boarding/board_invariants.hpp"
#include "cars/clickable_object.hpp"
#include "content/scenes.hpp"
#include "platform/backends/headless/headless_driver.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/resources.hpp"
#include "platform/device/headless/headless_device.hpp"
#include "platform/render/data/camera.hpp"
#include "platform/spline/spline_follower.hpp"
#include "platform/ui/ui_components.hpp"
#include "platform/ui/ui_layout.hpp"
#include "platform/ui/ui_raycast.hpp"
#include "shell/kivo.hpp"
#include "shell/save_file.hpp"
#include "support/board_layout.hpp"
#include "support/board_queries.hpp"

namespace carpool::testing {

class GameSceneRun {
  public:
    GameSceneRun() {
        resetShellState();
        GameManager::canPlayHaptic = false;
        std::string pattern =
            (std::filesystem::path(::testing::TempDir()) / "game_XXXXXX").string();
        if (mkdtemp(pattern.data())) folder = pattern;
        device = std::make_unique<platform::HeadlessDevice>(folder / "data");
        engine = std::make_unique<platform::Engine>();
        driver = std::make_unique<platform::HeadlessDriver>(*engine);
    }
    ~GameSceneRun() {
        for (const std::string& line : brokenRules) ADD_FAILURE() << "board rule broken: " << line;
        driver.reset();
        engine.reset();
        device.reset();
        resetShellState();
        GameManager::canPlayHaptic = false;
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    GameSceneRun(const GameSceneRun&) = delete;
    GameSceneRun& operator=(const GameSceneRun&) = delete;

    // The shipped scene values with the layout's slots and road-boarding switch.
    static SceneData sceneDataFor(const BoardLayout& layout) {
        SceneData data = loadSceneData(gameSceneDataPath(), platform::assets::root()).data;
        data.settings.needLevels = layout.needLevels;
        data.settings.midToTop = layout.midToTop;
        return data;
    }

    // Writes the player's save record (level counter from the layout, `coins`), then runs
    // the start-up until the game scene has run its first frame: the board is built and
    // the menu is shown. Wrap in ASSERT_NO_FATAL_FAILURE: a refused board stops the test.
    void start(const BoardLayout& layout, int coins = 0) {
        SaveData record;
        record.level = layout.level - 1;
        record.coins = coins;
        std::filesystem::create_directories(saveFile().parent_path());
        ASSERT_TRUE(writeSaveFile(saveFile(), record));
        level = levelFromLayout(layout);
        registerScenes(*engine, GameSceneOptions{level, sceneDataFor(layout)});
        engine->loadSceneImmediately(kStartScene);
        ASSERT_TRUE(runUntil([&] { return engine->activeSceneIndex() == kGameScene; }, 900));
        frame();
        ASSERT_NE(GameManager::instance, nullptr);
        ASSERT_TRUE(gm().boardBuilt()) << "the test board was refused";
    }

    // Presses the menu's PLAY button on the screen, once nothing (the fade) covers it.
    void pressPlay() { pressButton("MenuPanel/pan_safeArea/PlayButton"); }

    // start, then PLAY.
    void play(const BoardLayout& layout, int coins = 0) {
        start(layout, coins);
        if (::testing::Test::HasFatalFailure()) return;
        pressPlay();
    }

    // Presses a button of the canvas (a path below it) where it is on the screen.
    void pressButton(const std::string& path) {
        platform::GameObject* button = canvasObject(path);
        ASSERT_NE(button, nullptr) << path;
        const auto rect = platform::screenRectOf(*button, screenSize());
        ASSERT_TRUE(rect) << path;
        // Screen rectangles count from the bottom, pointer events from the top.
        const glm::vec2 point(rect->center().x, screenSize().y - rect->center().y);
        ASSERT_TRUE(runUntil([&] { return hits(point, *button); }, 300))
            << path << " stays covered";
        tap(point);
    }

    // A finger's tap at the cell (x, y), once no UI element covers it.
    void tapCell(int x, int y) {
        const glm::vec2 point = screenOfCell(x, y);
        ASSERT_TRUE(runUntil([&] { return !platform::raycastUi(*engine, point); }, 300))
            << "cell " << x << ", " << y << " stays covered";
        tap(point);
    }

    GameManager& gm() const { return *GameManager::instance; }
    const platform::Camera& camera() const { return *platform::Camera::main(*engine); }
    glm::vec2 screenSize() const {
        return {static_cast<float>(engine->screen().width),
                static_cast<float>(engine->screen().height)};
    }
    glm::vec2 screenOf(glm::vec3 world) const {
        return screenPoint(camera(), engine->screen(), world);
    }
    glm::vec2 screenOfCell(int x, int y) const { return screenOf(cellTapPoint(gm(), x, y)); }
    ClickableObject* objectAt(int x, int y) const { return testing::objectAt(gm(), x, y); }
    ClickableObject* carAt(int x, int y) const { return testing::carAt(gm(), x, y); }

    // An object of the UI canvas by its path below the canvas, hidden ones included.
    platform::GameObject* canvasObject(const std::string& path) const {
        for (std::size_t i = 0; i < engine->rootCount(); ++i) {
            if (engine->root(i)->name() == "Canvas") return engine->root(i)->find(path);
        }
        return nullptr;
    }
    // A panel (or any canvas object) is shown: it and every parent up to the canvas.
    bool shown(const std::string& path) const {
        const platform::GameObject* object = canvasObject(path);
        return object && object->activeInHierarchy();
    }
    std::string labelText(const std::string& path) const {
        const platform::GameObject* object = canvasObject(path);
        const auto* text = object ? object->getComponent<platform::TextLabel>() : nullptr;
        return text ? text->text : "<no label " + path + ">";
    }

    // One frame, then the board's rules.
    void frame() {
        driver->step();
        if (!GameManager::instance) return;
        for (std::string& line : BrokenBoardInvariants(*GameManager::instance)) {
            if (std::find(brokenRules.begin(), brokenRules.end(), line) == brokenRules.end())
                brokenRules.push_back(std::move(line));
        }
    }
    void runFrames(int frames) {
        for (int i = 0; i < frames; ++i) frame();
    }
    // Frames covering at least this much time.
    void runFor(float seconds) {
        runFrames(static_cast<int>(std::ceil(seconds / driver->frameStep() - 1e-4f)));
    }
    // Checks before each frame; false if the condition still fails after maxFrames.
    bool runUntil(const std::function<bool()>& condition, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (condition()) return true;
            frame();
        }
        return condition();
    }
    // Nothing on the board moves and nothing is due: no tween, delayed call or routine,
    // no car riding the road.
    bool atRest() const {
        if (engine->hasPendingWork()) return false;
        for (const ClickableObject* car : gm().clickables) {
            if (car->splineFollower && car->splineFollower->follow()) return false;
        }
        return true;
    }
    bool runUntilRest(int maxFrames = 60 * 60) {
        return runUntil([&] { return atRest(); }, maxFrames);
    }
    // Press in one frame, release in the next.
    void tap(glm::vec2 point) {
        driver->pointerDown(point);
        frame();
        driver->pointerUp(point);
        frame();
    }

    std::filesystem::path saveFile() const { return folder / "data" / "save.data"; }
    SaveData savedRecord() const { return loadSaveFile(saveFile()); }

    std::filesystem::path folder;
    platform::LogCapture log;
    std::unique_ptr<platform::HeadlessDevice> device;
    std::unique_ptr<platform::Engine> engine;
    std::unique_ptr<platform::HeadlessDriver> driver;
    std::shared_ptr<LevelScriptable> level;
    // Every broken board rule seen after a frame, once each.
    std::vector<std::string> brokenRules;

  private:
    // The topmost UI element at the point is the object or lies on it.
    bool hits(glm::vec2 point, const platform::GameObject& target) const {
        for (const platform::GameObject* o = platform::raycastUi(*engine, point); o;
             o = o->parent()) {
            if (o == &target) return true;
        }
        return false;
    }
};

}  // namespace carpool::testing
