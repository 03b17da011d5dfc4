// The game's entry point: a desktop window when a display is there, else (or with
// --headless) a fixed-step run without window or GPU that reports what happened.

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <CLI/CLI.hpp>

#include "board/game_manager.hpp"
#include "content/scenes.hpp"
#include "headless_play.hpp"
#include "platform/backends/headless/headless_driver.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/resources.hpp"
#include "platform/device/headless/headless_device.hpp"
#include "shell/kivo.hpp"
#include "shell/load_script.hpp"
#ifdef CARPOOL_HAVE_SDL
#include "platform/backends/sdl/desktop_window.hpp"
#include "platform/device/sdl/sdl_device.hpp"
#endif

namespace {

// The device services for this run; only one kind is installed.
struct DeviceSetup {
    std::unique_ptr<platform::HeadlessDevice> headless;
#ifdef CARPOOL_HAVE_SDL
    std::unique_ptr<platform::SdlDevice> sdl;
#endif
};

DeviceSetup installDevice(bool headless, const std::string& dataDir) {
    DeviceSetup setup;
#ifdef CARPOOL_HAVE_SDL
    if (!headless) {
        setup.sdl = std::make_unique<platform::SdlDevice>(dataDir);
        return setup;
    }
#else
    (void)headless;
#endif
    // Headless runs touch no player data unless a folder is given.
    setup.headless = std::make_unique<platform::HeadlessDevice>(dataDir);
    return setup;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Carpool"};
    bool headless = false;
    int frames = 600;
    std::string assetsDir;
    std::string dataDir;
    app.add_flag("--headless", headless, "Run without a window, with a fixed frame step");
    app.add_option("--frames", frames, "Frames to run headless")->check(CLI::NonNegativeNumber);
    app.add_option("--assets", assetsDir, "Folder of the game's data");
    app.add_option("--data-dir", dataDir,
                   "Folder for the save file, instead of the per-user data folder");
    CLI11_PARSE(app, argc, argv);

    if (!assetsDir.empty()) platform::assets::setRoot(assetsDir);

#ifdef CARPOOL_HAVE_SDL
    std::unique_ptr<platform::DesktopWindow> window;
    if (!headless) {
        window = platform::DesktopWindow::open({});
        if (!window) {
            platform::log::info("running headless instead");
            headless = true;
        }
    }
#else
    if (!headless) platform::log::info("no desktop window in this build; running headless");
    headless = true;
#endif
    DeviceSetup device = installDevice(headless, dataDir);

    platform::Engine engine;
    platform::attachDevice(engine);
    carpool::registerScenes(engine);
    engine.loadSceneImmediately(carpool::kStartScene);

#ifdef CARPOOL_HAVE_SDL
    if (window) {
        window->run(engine, -1);
        return 0;
    }
#endif

    platform::HeadlessDriver driver(engine);
    int sceneChangeFrame = -1;
    double sceneChangeTime = 0.0;
    engine.sceneLoaded.add([&](int index) {
        if (index == carpool::kGameScene && sceneChangeFrame < 0) {
            sceneChangeFrame = static_cast<int>(engine.time().frameCount);
            sceneChangeTime = engine.time().unscaledTime;
        }
    });
    // Start-up, then the level as a player would play it, within the frames asked for.
    driver.runUntil(
        [&] {
            return carpool::GameManager::instance && carpool::GameManager::instance->boardBuilt();
        },
        frames);
    std::optional<carpool::HeadlessPlayReport> play;
    int left = frames - static_cast<int>(engine.time().frameCount);
    if (carpool::GameManager::instance && left > 0) {
        play = carpool::playCurrentLevel(driver, left);
    }
    driver.runFrames(frames - static_cast<int>(engine.time().frameCount));

    std::printf("ran %lld frames headless (%.2f s of game time); scene %d (%s) is up\n",
                static_cast<long long>(engine.time().frameCount), engine.time().time,
                engine.activeSceneIndex(), engine.activeSceneName().c_str());
    if (sceneChangeFrame >= 0) {
        std::printf("start-up: game scene loaded at frame %d (%.3f s)\n", sceneChangeFrame,
                    sceneChangeTime);
    } else {
        std::printf("start-up: still in the start scene, %d load operations pending\n",
                    carpool::LoadScript::_loadOperation);
    }
    if (play)
        std::printf("level %lld played headless: %s\n", carpool::Kivo::GetLevel() + 1LL,
                    play->summary().c_str());
    const std::filesystem::path& save = carpool::Kivo::Hide::savePath();
    std::printf("level %lld, coins %d, %s; save file: %s\n", carpool::Kivo::GetLevel() + 1LL,
                carpool::Kivo::SaveData ? carpool::Kivo::SaveData->coins : 0,
                carpool::Kivo::IsGame() ? "playing" : "not playing",
                save.empty() ? "none (no data folder)" : save.string().c_str());
    return 0;
}
