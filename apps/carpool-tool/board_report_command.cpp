// carpool-tool inspect LEVEL.json [--level-number N] [--screen WxH]: builds the level's
// board headless with the game scene's values and prints it as JSON. With a screen, the
// level is started in the whole game on a screen of that size and every car also gets its
// footprint there ("screen": centre and size in pixels, one a phone's point).

#include <iostream>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "board/board_report.hpp"
#include "board/game_manager.hpp"
#include "board/level_asset_file.hpp"
#include "cars/car_report.hpp"
#include "cars/car_touch.hpp"
#include "cars/clickable_object.hpp"
#include "commands.hpp"
#include "content/game_scene_board.hpp"
#include "platform/backends/headless/headless_driver.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "play/headless_game.hpp"
#include "shell/kivo.hpp"
#include "size_text.hpp"

namespace carpool::tool {

namespace {

struct InspectOptions {
    std::string file;
    int levelNumber = 1;
    std::optional<std::string> screen;
};

// Each car of the report with its footprint on the screen of the started game.
int inspectOnScreen(const InspectOptions& options, glm::ivec2 size,
                    std::shared_ptr<LevelScriptable> level) {
    platform::log::setStderrEnabled(false);
    play::HeadlessGame game({level, std::nullopt, {}, options.levelNumber});
    game.engine().screen().resize(size.x, size.y);
    std::string error = game.startUp();
    if (error.empty()) error = game.pressPlay();
    if (error.empty() && !game.runUntil([&] { return game.atRest(); }, 60 * 60))
        error = "the board did not come to rest";
    platform::log::setStderrEnabled(true);
    if (!error.empty()) {
        std::cerr << options.file << ": " << error << "\n";
        return cli::kCheckFailed;
    }
    GameManager& board = game.board();
    nlohmann::json report = describeBoard(board);
    nlohmann::json cars = describeCars(board);
    for (nlohmann::json& entry : cars) {
        for (const ClickableObject* car : board.clickables) {
            if (!car || !car->field || car->field->x != entry["x"] || car->field->y != entry["y"])
                continue;
            if (const std::optional<Footprint> f = carFootprint(game.engine(), *car)) {
                entry["screen"] = {{"x", f->center().x},
                                   {"y", f->center().y},
                                   {"w", f->size().x},
                                   {"h", f->size().y}};
            }
            break;
        }
    }
    report["cars"] = std::move(cars);
    std::cout << report.dump(2) << "\n";
    return 0;
}

int inspect(const InspectOptions& options) {
    LevelAssetResult read = readLevelAsset(options.file);
    if (!read) {
        std::cerr << read.error << "\n";
        return cli::kRefused;
    }
    if (options.screen) {
        const std::optional<glm::ivec2> size = parseScreenSize(*options.screen);
        if (!size) {
            std::cerr << "inspect: --screen \"" << *options.screen << "\" is not WxH\n";
            return cli::kRefused;
        }
        return inspectOnScreen(options, *size,
                               std::make_shared<LevelScriptable>(std::move(*read.level)));
    }

    // Log lines are gathered and printed once, after the build: the scene's own problems
    // (with their fallen-back values) as they are, the reason for a refused level with the
    // level's file in front.
    platform::LogCapture log;
    platform::log::setStderrEnabled(false);
    BoardSceneSetup setup = loadBoardSceneSetup();
    setup.authoredLevel = std::make_shared<LevelScriptable>(std::move(*read.level));
    setup.data.selector.spawn = false;

    // Slots lock against the level number being played.
    Kivo::SaveData = SaveData{};
    Kivo::SaveData->level = options.levelNumber - 1;

    platform::Engine engine;
    platform::HeadlessDriver driver(engine);
    GameManager& board = buildBoardScene(engine, setup);
    driver.step();
    platform::log::setStderrEnabled(true);

    const bool built = board.boardBuilt();
    std::string reason = "the board was not built";
    for (const auto& line : log.lines()) {
        if (line.level < platform::LogLevel::Warning) continue;
        if (!built && line.level == platform::LogLevel::Error &&
            line.text.rfind("GameManager: ", 0) == 0) {
            reason = line.text.substr(13);
            continue;
        }
        std::cerr << line.text << "\n";
    }
    if (!built) {
        std::cerr << options.file << ": " << reason << "\n";
        return cli::kCheckFailed;
    }
    nlohmann::json report = describeBoard(board);
    report["cars"] = describeCars(board);
    std::cout << report.dump(2) << "\n";
    return cli::kDone;
}

}  // namespace

void addInspectCommand(CLI::App& app, ToolState& state) {
    auto* command = app.add_subcommand(
        "inspect", "Build a level's board headless and print it as JSON (world positions)");
    auto options = std::make_shared<InspectOptions>();
    command->add_option("LEVEL.json", options->file, "the level asset")->required();
    command
        ->add_option("--level-number", options->levelNumber,
                     "level number the slots' locks are checked against (default 1)")
        ->check(cli::wholeNumberIn(1, std::numeric_limits<int>::max()));
    command->add_option("--screen", options->screen,
                        "also each car's footprint on a screen of this size, \"WxH\" pixels");
    command->callback([options, &state] { state.exitCode = inspect(*options); });
}

}  // namespace carpool::tool
