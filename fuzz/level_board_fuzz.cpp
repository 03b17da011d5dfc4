// Fuzz target: a board built from a fuzzed level asset. A level the reader and the
// validation accept is built in the game scene headless, its first frame runs, and every
// car that can move is tapped once; a refused one is refused without a board.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "board/game_manager.hpp"
#include "board/level_asset_file.hpp"
#include "board/level_validation.hpp"
#include "cars/clickable_object.hpp"
#include "content/car_template.hpp"
#include "content/game_scene_board.hpp"
#include "platform/backends/headless/headless_driver.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The shipped scene values, read once.
    static const carpool::BoardSceneSetup shipped = [] {
        platform::log::setStderrEnabled(false);
        carpool::BoardSceneSetup setup = carpool::loadBoardSceneSetup();
        setup.data.selector.spawn = false;
        return setup;
    }();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    carpool::LevelAssetResult read = carpool::parseLevelAsset(text, "fuzz.json");
    if (!read) return 0;
    const bool valid = !carpool::hasErrors(carpool::validateLevel(
        *read.level, static_cast<int>(shipped.data.settings.needLevels.size())));

    carpool::BoardSceneSetup setup = shipped;
    setup.authoredLevel = std::make_shared<carpool::LevelScriptable>(std::move(*read.level));
    platform::Engine engine;
    platform::HeadlessDriver driver(engine);
    carpool::GameManager& board = carpool::buildBoardScene(engine, setup);
    carpool::buildCarSceneParts(engine);
    driver.step();
    if (board.boardBuilt() != valid) __builtin_trap();
    if (!valid) return 0;
    for (carpool::ClickableObject* car : board.clickables) {
        if (car && car->gameObject().activeInHierarchy() && car->IsClickable()) car->onTap();
    }
    for (int frame = 0; frame < 30; ++frame) driver.step();
    return 0;
}
