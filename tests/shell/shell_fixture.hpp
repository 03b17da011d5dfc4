#pragma once
// A test fixture for the shell: a fresh temporary data folder behind the recording
// headless device, a log capture, an engine with the start scene and the shell's part of
// the game scene, and shell statics reset before and after each test.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "board/game_manager.hpp"
#include "content/scene_parts.hpp"
#include "platform/backends/headless/headless_driver.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/resources.hpp"
#include "platform/device/headless/headless_device.hpp"
#include "shell/kivo.hpp"
#include "support/temp_folder.hpp"

namespace carpool::testing_support {

namespace fs = std::filesystem;

inline std::vector<uint8_t> readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

class ShellTest : public ::testing::Test {
  protected:
    ShellTest() {
        resetShellState();
        GameManager::canPlayHaptic = false;
        device = std::make_unique<platform::HeadlessDevice>(folder / "data");
        engine = std::make_unique<platform::Engine>();
        driver = std::make_unique<platform::HeadlessDriver>(*engine);
    }

    ~ShellTest() override {
        driver.reset();
        engine.reset();
        device.reset();
        resetShellState();
        GameManager::canPlayHaptic = false;
        platform::assets::setRoot({});
    }

    // The start scene and the shell's half of the game scene, without the board.
    void registerShellScenes() {
        engine->registerScene(0, "Start", buildStartScene);
        engine->registerScene(1, "Game", buildGameSceneShell);
    }

    // Start-up as the app runs it, until the game scene is up.
    void startUp() {
        registerShellScenes();
        engine->loadSceneImmediately(0);
        ASSERT_TRUE(driver->runUntil([&] { return engine->activeSceneIndex() == 1; }, 600));
        driver->step();  // the game scene's first frame: panels are set up
    }

    // Replaces the shipped settings with `json` (in a copy of the assets folder).
    void useSettings(const std::string& json) {
        fs::path assets = folder / "assets";
        writeText(assets / "Resources" / "SettingsData.json", json);
        platform::assets::setRoot(assets);
    }

    fs::path saveFile() const { return folder / "data" / "save.data"; }

    int countLevel(platform::LogLevel level) const {
        int n = 0;
        for (const auto& line : log.lines()) n += line.level == level ? 1 : 0;
        return n;
    }

    carpool::testing::TempFolder temp{"shell"};
    fs::path folder = temp.path();
    platform::LogCapture log;
    std::unique_ptr<platform::HeadlessDevice> device;
    std::unique_ptr<platform::Engine> engine;
    std::unique_ptr<platform::HeadlessDriver> driver;
};

}  // namespace carpool::testing_support
