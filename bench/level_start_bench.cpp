// Figures of a level start against the size of the pack: the game scene loaded again (the
// old scene torn down, the new one built with its board) in a copy of the assets whose
// level list holds the given number of levels, the shipped ones over and over under new
// names. A start that reads only its own level costs the same whatever the pack holds.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "board/game_manager.hpp"
#include "content/scenes.hpp"
#include "platform/core/log.hpp"
#include "platform/core/resources.hpp"
#include "play/headless_game.hpp"
#include "play/temporary_folder.hpp"
#include "shipped_levels.hpp"

namespace {

namespace fs = std::filesystem;
using namespace carpool;

std::string levelFileName(int number) {
    std::string digits = std::to_string(number);
    return "level" + std::string(digits.size() < 3 ? 3 - digits.size() : 0, '0') + digits + ".json";
}

// A copy of the assets folder whose game scene lists `count` levels; none when it could
// not be written.
std::optional<play::TemporaryFolder> makePack(int count) {
    std::optional<play::TemporaryFolder> folder = play::TemporaryFolder::create("carpool-pack");
    if (!folder) return std::nullopt;
    const fs::path from = platform::assets::root();
    const fs::path to = folder->path();
    std::error_code ec;
    fs::copy(from, to, fs::copy_options::recursive, ec);
    if (ec) return std::nullopt;
    const auto& shipped = shippedSetup().data.levelFiles;
    if (shipped.empty()) return std::nullopt;
    nlohmann::json list = nlohmann::json::array();
    for (int n = 1; n <= count; ++n) {
        const fs::path source = shipped[static_cast<std::size_t>(n - 1) % shipped.size()];
        // The copy sits beside the shipped images it names.
        fs::copy_file(source, to / "levels" / levelFileName(n),
                      fs::copy_options::overwrite_existing, ec);
        if (ec) return std::nullopt;
        list.push_back(levelFileName(n));
    }
    std::ofstream(to / "levels" / "levels.json") << list.dump(1);
    std::ifstream sceneIn(to / "scenes" / "game.json");
    nlohmann::ordered_json scene = nlohmann::ordered_json::parse(sceneIn, nullptr, false);
    if (scene.is_discarded()) return std::nullopt;
    scene["LevelSpawnManager"]["levelCount"] = count;
    std::ofstream(to / "scenes" / "game.json") << scene.dump(2);
    return folder;
}

// Argument: the levels of the pack. Each iteration starts level 1 anew.
void BM_LevelStart(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::optional<play::TemporaryFolder> pack = makePack(count);
    if (!pack) {
        state.SkipWithError("the pack could not be written");
        return;
    }
    const fs::path shippedRoot = platform::assets::root();
    platform::assets::setRoot(pack->path());
    platform::log::setStderrEnabled(false);
    {
        play::HeadlessGame game({nullptr, std::nullopt, {}, 1});
        if (!game.startUp().empty()) {
            state.SkipWithError("the game did not start");
        } else {
            for (auto _ : state) {
                game.engine().loadSceneImmediately(kGameScene);
                game.step();
                if (!GameManager::instance || !GameManager::instance->boardBuilt()) {
                    state.SkipWithError("the board was not built");
                    break;
                }
            }
        }
    }
    platform::log::setStderrEnabled(true);
    platform::assets::setRoot(shippedRoot);
    state.counters["levels"] = count;
}
BENCHMARK(BM_LevelStart)->Arg(50)->Arg(300)->Unit(benchmark::kMillisecond);

}  // namespace
