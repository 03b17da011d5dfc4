// carpool-tool render LEVEL.json -o OUT.png [--width W --height H] [--level-number N]: the
// level as it starts (PLAY pressed, the board at rest), drawn offscreen through the real
// game and written as a PNG. Exit 2 when no OpenGL ES 3.0 context can be had here, 1 for
// other problems.

#include <iostream>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "board/level_asset_file.hpp"
#include "commands.hpp"
#include "platform/backends/sdl/offscreen_picture.hpp"
#include "platform/core/log.hpp"
#include "play/headless_game.hpp"
#include "play/play_level.hpp"

namespace carpool::tool {

namespace {

// Draws the opening position of a level into a PNG. The render function checks the size, reads the
// level and opens the offscreen picture, then starts a headless game, presses play and runs it
// until the board is at rest. Only then does the picture save what the engine shows. The steps
// depend on that order, and each failure ends the command before the line that reports the written
// file.
struct RenderOptions {
    std::string file;
    std::string out;
    int width = 720;
    int height = 1280;
    std::optional<int> levelNumber;
};

// Every way render can fail leaves it without a picture: the request is refused.
int refuse(const std::string& message) {
    std::cerr << "render: " << message << "\n";
    return cli::kRefused;
}

int render(const RenderOptions& options) {
    // Takes both sides together, where the option checks see one at a time. An empty string means
    // the size is accepted.
    if (std::string why = platform::checkPictureSize(options.width, options.height); !why.empty())
        return refuse(why);
    LevelAssetResult read = readLevelAsset(options.file);
    if (!read) {
        std::cerr << read.error << "\n";
        return cli::kRefused;
    }
    // Opened before the game is built, so a machine that cannot draw is refused without playing
    // anything.
    platform::OffscreenPicture::Opened opened =
        platform::OffscreenPicture::open(options.width, options.height);
    if (!opened.picture) return refuse("cannot draw offscreen: " + opened.error);

    platform::log::setStderrEnabled(false);
    // The values are matched by position, so their order must follow the type being initialised.
    play::HeadlessGame game({std::make_shared<LevelScriptable>(std::move(*read.level)),
                             std::nullopt,
                             {},
                             options.levelNumber});
    // Uses the same size as the picture opened above, and is set before start-up; keep the two in
    // step.
    game.engine().screen().resize(options.width, options.height);
    // Converts seconds to whole frames, rounding down: 600 s at a step of 0.02 s would be 30000
    // frames.
    game.setFrameLimit(
        static_cast<long long>(play::kDefaultMaxSeconds / static_cast<double>(game.frameStep())));
    // An empty string means success, so each later step runs only if those before it worked, and
    // the first problem is the one reported.
    std::string problem = game.startUp();
    if (problem.empty()) problem = game.pressPlay();
    if (problem.empty()) game.runUntil([&] { return game.atRest(); });
    platform::log::setStderrEnabled(true);
    if (!problem.empty()) return refuse(options.file + ": " + problem);

    if (std::string why = opened.picture->save(game.engine(), options.out); !why.empty())
        return refuse(why);
    // Asks the game for the level number, since the option may not have been given.
    std::cout << "wrote " << options.out << ": " << options.width << " x " << options.height
              << " pixels, level " << game.levelNumber() << " as it starts\n";
    return cli::kDone;
}

}  // namespace

void addRenderCommand(CLI::App& app, ToolState& state) {
    auto* command = app.add_subcommand(
        "render", "Draw a level as it starts, through the real game offscreen, as a PNG");
    auto options = std::make_shared<RenderOptions>();
    command->add_option("LEVEL.json", options->file, "the level asset")->required();
    command->add_option("-o,--out", options->out, "the PNG to write")->required();
    // One validator serves both sides, so width and height share the same bounds.
    const auto side = cli::wholeNumberIn(platform::kMinPictureSide, platform::kMaxPictureSide);
    command->add_option("--width", options->width, "in pixels (default 720)")->check(side);
    command->add_option("--height", options->height, "in pixels (default 1280)")->check(side);
    command
        ->add_option("--level-number", options->levelNumber,
                     "the level number it is played as (slots open by it; default 1)")
        ->check(cli::wholeNumberIn(1, std::numeric_limits<int>::max()));
    command->callback([options, &state] { state.exitCode = render(*options); });
}

}  // namespace carpool::tool
