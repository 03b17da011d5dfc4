// The desktop front end of builds with SDL2: the game in a window.

#include <cstdio>

#include "front_ends.hpp"
#include "game.hpp"
#include "platform/audio/audio.hpp"
#include "platform/audio/openal/openal_audio.hpp"
#include "platform/backends/sdl/desktop_window.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/device/sdl/sdl_device.hpp"
#include "play/temporary_folder.hpp"
#include "shell/save_file.hpp"

namespace carpool::app {

std::optional<int> runDesktop(const AppOptions& options) {
    std::unique_ptr<platform::DesktopWindow> window = platform::DesktopWindow::open({});
    if (!window) {
        platform::log::info("running headless instead");
        return std::nullopt;
    }
    // A shared level is played with a save of its own, at the level number its slots open
    // at, so the player's progress is never touched.
    std::optional<play::TemporaryFolder> shared;
    std::string dataDir = options.dataDir;
    if (options.level) {
        shared = play::TemporaryFolder::create("carpool-shared");
        SaveData record;
        record.level = options.levelNumber.value_or(1) - 1;
        if (!shared || !writeSaveFile(shared->path() / "save.data", record)) {
            std::fprintf(stderr, "carpool: no save file of its own for the shared level\n");
            return 2;
        }
        dataDir = shared->path().string();
    }
    platform::SdlDevice device(dataDir);
    device.setWindow(window->sdlWindow());
    platform::OpenAlAudio sound;
    platform::ScopedAudioDevice soundInstalled(sound);
    // Declared last, so the scenes go before the device and the window they use.
    platform::Engine engine;
    buildGame(engine, options.level);
    window->run(engine, options.frames.value_or(-1));
    return 0;
}

}  // namespace carpool::app
