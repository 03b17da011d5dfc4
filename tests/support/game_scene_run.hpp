#pragma once
// The whole game run headless on a board written as text (see board_layout.hpp), through
// the headless player (play/headless_game.hpp): the real start-up in a fresh temporary
// data folder, the real game scene playing that level (also after reloads), buttons
// pressed on the screen and taps on grid cells through the camera like a finger. After
// every frame the board's rules (boarding/board_invariants.hpp) are checked; a broken
// one fails the test.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/game_manager.hpp"
#include "board/scene_data.hpp"
#include "boarding/board_invariants.hpp"
#include "cars/clickable_object.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/resources.hpp"
#include "platform/render/data/camera.hpp"
#include "platform/ui/ui_components.hpp"
#include "platform/ui/ui_raycast.hpp"
#include "play/headless_game.hpp"
#include "shell/kivo.hpp"
#include "shell/save_file.hpp"
#include "support/board_layout.hpp"
#include "support/board_queries.hpp"

namespace carpool::testing {

class GameSceneRun {
  public:
    GameSceneRun() {
        game.setFrameObserver([this] { checkBoardRules(); });
    }
    // A run on the files a data folder holds, as the next start of the game finds them.
    explicit GameSceneRun(const std::filesystem::path& dataDir) : game(optionsIn(dataDir)) {
        game.setFrameObserver([this] { checkBoardRules(); });
    }
    ~GameSceneRun() {
        for (const std::string& line : brokenRules) ADD_FAILURE() << "board rule broken: " << line;
    }
    GameSceneRun(const GameSceneRun&) = delete;
    GameSceneRun& operator=(const GameSceneRun&) = delete;

    // The shipped scene values with the layout's slots and road-boarding switch.
    static SceneData sceneDataFor(const BoardLayout& layout) {
        SceneData data = loadSceneData(gameSceneDataPath(), platform::assets::root()).data;
        data.settings.needLevels = layout.needLevels;
        data.settings.midToTop = layout.midToTop;
        if (layout.rowStretch) data.settings.fieldBotYStretch = *layout.rowStretch;
        return data;
    }

    // Writes the player's save record (level counter from the layout, `coins`), then runs
    // the start-up until the game scene has run its first frame: the board is built and
    // the menu is shown. Wrap in ASSERT_NO_FATAL_FAILURE: a refused board stops the test.
    void start(const BoardLayout& layout, int coins = 0) {
        SaveData record;
        record.level = layout.level - 1;
        record.coins = coins;
        ASSERT_TRUE(writeSaveFile(saveFile(), record));
        game.setLevel(levelFromLayout(layout), sceneDataFor(layout));
        const std::string refused = game.startUp();
        ASSERT_TRUE(refused.empty()) << "the test board was refused: " << refused;
    }

    // start on the save file the data folder holds, as it is.
    void resume(const BoardLayout& layout) {
        game.setLevel(levelFromLayout(layout), sceneDataFor(layout));
        const std::string refused = game.startUp();
        ASSERT_TRUE(refused.empty()) << "the test board was refused: " << refused;
    }

    // Presses the menu's PLAY button on the screen, once nothing (the fade) covers it.
    void pressPlay() {
        const std::string failed = game.pressPlay();
        ASSERT_TRUE(failed.empty()) << failed;
    }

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
        const std::string failed = game.pressButton(*button);
        ASSERT_TRUE(failed.empty()) << path << ": " << failed;
    }

    // A finger's tap at the cell (x, y), once no UI element covers it.
    void tapCell(int x, int y) {
        const glm::vec2 point = screenOfCell(x, y);
        ASSERT_TRUE(runUntil([&] { return !platform::raycastUi(*engine, point); }, 300))
            << "cell " << x << ", " << y << " stays covered";
        ASSERT_TRUE(game.tapCell(x, y)) << "cell " << x << ", " << y << " cannot be tapped";
    }

    GameManager& gm() const { return game.board(); }
    const platform::Camera& camera() const { return *platform::Camera::main(*engine); }
    glm::vec2 screenSize() const {
        return {static_cast<float>(engine->screen().width),
                static_cast<float>(engine->screen().height)};
    }
    glm::vec2 screenOf(glm::vec3 world) const {
        return screenPoint(camera(), engine->screen(), world);
    }
    glm::vec2 screenOfCell(int x, int y) const { return game.cellScreenPoint(x, y); }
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

    // One frame; the board's rules are checked after it.
    void frame() { game.step(); }
    void runFrames(int frames) {
        for (int i = 0; i < frames; ++i) frame();
    }
    // Frames covering at least this much time.
    void runFor(float seconds) {
        runFrames(static_cast<int>(std::ceil(seconds / game.frameStep() - 1e-4f)));
    }
    // Checks before each frame; false if the condition still fails after maxFrames.
    bool runUntil(const std::function<bool()>& condition, int maxFrames) {
        return game.runUntil(condition, maxFrames);
    }
    // Nothing on the board moves and nothing at all is due: no tween, delayed call or
    // routine.
    bool atRest() const { return !engine->hasPendingWork() && game.atRest(); }
    bool runUntilRest(int maxFrames = 60 * 60) {
        return runUntil([&] { return atRest(); }, maxFrames);
    }
    // Press in one frame, release in the next.
    void tap(glm::vec2 point) { game.tap(point); }

    std::filesystem::path saveFile() const { return game.saveFile(); }
    SaveData savedRecord() const { return loadSaveFile(saveFile()); }

    play::HeadlessGame game{{}};
    const platform::LogCapture& log = game.log();
    platform::HeadlessDevice* const device = &game.device();
    platform::Engine* const engine = &game.engine();
    platform::HeadlessDriver* const driver = &game.driver();
    // Every broken board rule seen after a frame, once each.
    std::vector<std::string> brokenRules;

  private:
    static play::HeadlessGame::Options optionsIn(const std::filesystem::path& dataDir) {
        play::HeadlessGame::Options options;
        options.dataDir = dataDir;
        return options;
    }
    void checkBoardRules() {
        if (!GameManager::instance) return;
        for (std::string& line : BrokenBoardInvariants(*GameManager::instance)) {
            if (std::find(brokenRules.begin(), brokenRules.end(), line) == brokenRules.end())
                brokenRules.push_back(std::move(line));
        }
    }
};

}  // namespace carpool::testing
