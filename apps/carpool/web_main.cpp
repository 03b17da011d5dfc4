// The web front end: the game in the page's canvas. The save folder is read from the
// browser's storage first; then the game starts and runs from the browser's frames. The
// page's address may ask for a level to start at (index.html?level=5), as the desktop's
// --level-number does: the saved level counter becomes that number - 1 first. Or it may
// carry a level code (index.html?level=CODE), a level shared by a link: that level is
// played with a save of its own kept in memory, so the player's progress is not touched.

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <utility>

#include "front_ends.hpp"
#include "game.hpp"
#include "platform/audio/audio.hpp"
#include "platform/audio/openal/openal_audio.hpp"
#include "platform/backends/web/audio_unlock.hpp"
#include "platform/backends/web/web_page.hpp"
#include "platform/backends/web/web_storage.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/resources.hpp"
#include "platform/device/web/web_device.hpp"
#include "shell/kivo.hpp"
#include "shell/save_file.hpp"
#include "web_query.hpp"

// clang-format off
// The whole number after "level=" in the page's address; 0 when there is none.
EM_JS(int, carpool_level_asked, (), {
    var text = new URLSearchParams(window.location.search).get("level");
    var number = text === null ? 0 : Number(text);
    return Number.isInteger(number) && number > 0 && number <= 1000000 ? number : 0;
});
// The letter at `at` of the text after "level=" when that text is no level number (a
// level code, which may be all digits but is longer than any level number); 0 past its
// end or when there is none.
EM_JS(int, carpool_level_letter, (int at), {
    var text = new URLSearchParams(window.location.search).get("level");
    if (text === null || (String(Number(text)) === text && text.length <= 7)) return 0;
    return at < text.length ? text.charCodeAt(at) : 0;
});
// clang-format on

namespace {

// Where the build puts the game's data (emscripten's --preload-file) and where the
// browser's storage is mounted.
constexpr const char* kAssetsFolder = "/assets";
constexpr const char* kDataFolder = "/carpool";
// A shared level's save: in the page's memory only, gone with the page.
constexpr const char* kSharedFolder = "/shared";
// Longer is no level code; reading stops there.
constexpr int kMostCodeLetters = 200;

// Everything lives as long as the page; the scenes (in the engine) go before the device.
struct WebGame {
    WebGame(std::unique_ptr<platform::WebPage> drawn, const char* folder)
        : page(std::move(drawn)), device(folder) {}
    std::unique_ptr<platform::WebPage> page;
    platform::WebDevice device;
    platform::OpenAlAudio sound;
    platform::ScopedAudioDevice soundInstalled{sound};
    platform::Engine engine;
};

void startAtLevel(int number) {
    const std::filesystem::path& file = carpool::Kivo::Hide::savePath();
    carpool::SaveData record = carpool::loadSaveFile(file);
    record.level = number - 1;
    carpool::writeSaveFile(file, record);
}

std::string levelCodeAsked() {
    std::string code;
    for (int at = 0; at < kMostCodeLetters; ++at) {
        const int letter = carpool_level_letter(at);
        if (letter == 0) break;
        code += letter < 128 ? static_cast<char>(letter) : '?';
    }
    return code;
}

void start() {
    platform::WebPage::Opened opened = platform::WebPage::open("#canvas");
    if (!opened.page) {
        platform::log::error("cannot start: " + opened.error);
        return;
    }
    carpool::app::AppOptions shared;
    if (const std::string code = levelCodeAsked(); !code.empty()) {
        // A bad code is one line, and the game starts as it would without one.
        if (std::string problem = carpool::app::levelFromCode(code, shared); !problem.empty())
            platform::log::error(problem);
    }
    std::error_code ignored;
    if (shared.level) std::filesystem::create_directories(kSharedFolder, ignored);
    // The page's whole life: never freed, as the browser ends the page, not the program.
    auto* game = new WebGame(std::move(opened.page), shared.level ? kSharedFolder : kDataFolder);
    platform::unlockAudioAtFirstTouch();
    if (shared.level) {
        startAtLevel(shared.levelNumber.value_or(1));
    } else if (const int number = carpool_level_asked(); number > 0) {
        startAtLevel(number);
    }
    carpool::app::buildGame(game->engine, shared.level);
    carpool::app::exposeQuery(game->engine, *game->page);
    game->page->run(game->engine);
}

}  // namespace

int main() {
    platform::assets::setRoot(kAssetsFolder);
    platform::web_storage::mount(kDataFolder, start);
    return 0;
}
