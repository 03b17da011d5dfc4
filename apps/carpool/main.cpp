// The game's entry point: a desktop window when there is one, else (or with --headless) a
// fixed-step run without window or GPU that plays the current level and reports it.

#include <optional>
#include <string>

#include <CLI/CLI.hpp>

#include "front_ends.hpp"
#include "platform/core/resources.hpp"

int main(int argc, char** argv) {
    CLI::App app{"Carpool"};
    bool headless = false;
    carpool::app::AppOptions options;
    std::string assetsDir;
    app.add_flag("--headless", headless, "Run without a window, with a fixed frame step");
    app.add_option("--frames", options.frames,
                   "Frames to run (default: headless until the level ends, in a window until it "
                   "closes)")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--assets", assetsDir, "Folder of the game's data");
    app.add_option("--data-dir", options.dataDir,
                   "Folder for the save file, instead of the per-user data folder");
    CLI11_PARSE(app, argc, argv);

    if (!assetsDir.empty()) platform::assets::setRoot(assetsDir);
    if (!headless) {
        if (std::optional<int> code = carpool::app::runDesktop(options)) return *code;
    }
    return carpool::app::runHeadless(options);
}
