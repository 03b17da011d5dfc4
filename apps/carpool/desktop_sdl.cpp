// The desktop front end of builds with SDL2: the game in a window. A second copy on a
// data folder that another copy holds is refused before its window opens: one line on
// stderr and a message box, then exit 2, the save untouched. A run whose last save failed
// exits 2 too.

#include <cstdio>

#include "apps/cli/exit_codes.hpp"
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
#include "shell/save_keeper.hpp"

namespace carpool::app {

std::optional<int> runDesktop(const AppOptions& options) {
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
            return cli::kRefused;
        }
        dataDir = shared->path().string();
    }
    platform::SdlDevice device(dataDir);
    if (std::optional<std::string> refused = SaveKeeper::RefuseSecondCopy()) {
        std::fprintf(stderr, "%s\n", refused->c_str());
        platform::AlertDialog& dialog = platform::device().alertDialog();
        dialog.show({"Carpool", *refused, "OK", ""}, [](platform::AlertAnswer) {});
        dialog.onFrame();  // the message box, until the player closes it
        return cli::kRefused;
    }
    std::unique_ptr<platform::DesktopWindow> window = platform::DesktopWindow::open({});
    if (!window) {
        platform::log::info("running headless instead");
        return std::nullopt;
    }
    device.setWindow(window->sdlWindow());
    platform::OpenAlAudio sound;
    platform::ScopedAudioDevice soundInstalled(sound);
    // Declared last, so the scenes go before the device and the window they use.
    platform::Engine engine;
    buildGame(engine, options.level);
    window->run(engine, options.frames.value_or(-1));
    // The player has seen it in a message box; whoever started the game learns it here.
    if (!SaveKeeper::LastProblem().empty()) {
        std::fprintf(stderr, "progress not saved: %s\n", SaveKeeper::LastProblem().c_str());
        return cli::kRefused;
    }
    return cli::kDone;
}

}  // namespace carpool::app
