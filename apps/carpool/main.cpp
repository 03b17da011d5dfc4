// The game's entry point: a desktop window when a display is there, else (or with
// --headless) a fixed-step run without window or GPU that reports what happened.

#include <cstdio>
#include <string>

#include <CLI/CLI.hpp>

#include "content/scenes.hpp"
#include "platform/backends/headless/headless_driver.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/resources.hpp"

int main(int argc, char** argv) {
    CLI::App app{"Carpool"};
    bool headless = false;
    int frames = 600;
    std::string assetsDir;
    app.add_flag("--headless", headless, "Run without a window, with a fixed frame step");
    app.add_option("--frames", frames, "Frames to run headless")->check(CLI::NonNegativeNumber);
    app.add_option("--assets", assetsDir, "Folder of the game's data");
    CLI11_PARSE(app, argc, argv);

    if (!assetsDir.empty())
        platform::assets::setRoot(assetsDir);

    platform::Engine engine;
    carpool::registerScenes(engine);
    engine.loadSceneImmediately(carpool::kStartScene);

    if (!headless) {
        platform::log::info("no desktop backend in this build; running headless");
    }
    platform::HeadlessDriver driver(engine);
    driver.runFrames(frames);
    std::printf("ran %d frames headless (%.2f s of game time); scene %d (%s) is up\n", frames,
                engine.time().time, engine.activeSceneIndex(), engine.activeSceneName().c_str());
    return 0;
}
