// carpool-tool inspect LEVEL.json [--level-number N]: builds the level's board headless
// with the game scene's values and prints it as JSON.

#include <iostream>
#include <limits>
#include <memory>
#include <string>

#include "board/board_report.hpp"
#include "board/game_manager.hpp"
#include "board/level_asset_file.hpp"
#include "cars/car_report.hpp"
#include "commands.hpp"
#include "content/game_scene_board.hpp"
#include "platform/backends/headless/headless_driver.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "shell/kivo.hpp"

namespace carpool::tool {

namespace {

struct InspectOptions {
    std::string file;
    int levelNumber = 1;
};

int inspect(const InspectOptions& options) {
    LevelAssetResult read = readLevelAsset(options.file);
    if (!read) {
        std::cerr << read.error << "\n";
        return cli::kRefused;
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
    command->callback([options, &state] { state.exitCode = inspect(*options); });
}

}  // namespace carpool::tool
