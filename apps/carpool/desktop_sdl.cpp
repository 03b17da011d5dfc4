// The desktop front end of builds with SDL2: the game in a window.

#include "front_ends.hpp"
#include "game.hpp"
#include "platform/audio/audio.hpp"
#include "platform/audio/openal/openal_audio.hpp"
#include "platform/backends/sdl/desktop_window.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/device/sdl/sdl_device.hpp"

namespace carpool::app {

std::optional<int> runDesktop(const AppOptions& options) {
    std::unique_ptr<platform::DesktopWindow> window = platform::DesktopWindow::open({});
    if (!window) {
        platform::log::info("running headless instead");
        return std::nullopt;
    }
    platform::SdlDevice device(options.dataDir);
    device.setWindow(window->sdlWindow());
    platform::OpenAlAudio sound;
    platform::ScopedAudioDevice soundInstalled(sound);
    // Declared last, so the scenes go before the device and the window they use.
    platform::Engine engine;
    buildGame(engine);
    window->run(engine, options.frames.value_or(-1));
    return 0;
}

}  // namespace carpool::app
