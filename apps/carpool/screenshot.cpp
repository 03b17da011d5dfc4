// carpool --headless --screenshot OUT.png: the game run headless to one moment (a time
// after the start, or the screen settled; with taps, after PLAY and the taps as the level
// tool's play command makes them) and drawn offscreen as the player would see it then.

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "apps/cli/exit_codes.hpp"
#include "front_ends.hpp"
#include "platform/backends/sdl/offscreen_picture.hpp"
#include "platform/core/log.hpp"
#include "play/headless_game.hpp"
#include "play/play_level.hpp"
#include "play/tap_list.hpp"
#include "shell/save_keeper.hpp"

namespace carpool::app {

namespace {

int refuse(const std::string& why) {
    std::fprintf(stderr, "carpool: no screenshot: %s\n", why.c_str());
    return cli::kRefused;
}

long long framesFor(double seconds, const play::HeadlessGame& game) {
    return std::llround(seconds / static_cast<double>(game.frameStep()));
}

// Once nothing moves and nothing is about to (no delayed call, routine or tween to come,
// so an end panel has popped all its parts in).
bool settled(play::HeadlessGame& game) {
    return game.atRest() && !game.engine().hasPendingWork() &&
           (game.outcome() == play::Outcome::Playing || game.ended());
}

// Runs the game to the moment of the picture; empty when it got there, else why not.
std::string runToMoment(play::HeadlessGame& game, const ScreenshotOptions& shot,
                        const std::vector<play::PlannedTap>& taps) {
    if (!shot.taps && shot.after) {
        // The start-up may still be under way at that moment: the picture shows it.
        game.setFrameLimit(framesFor(*shot.after, game));
        game.startUp();
        while (game.step()) {
        }
        return {};
    }
    game.setFrameLimit(framesFor(play::kDefaultMaxSeconds, game));
    if (std::string problem = game.startUp(); !problem.empty()) return problem;
    if (shot.taps) {
        if (std::string problem = play::checkCells(game, taps); !problem.empty()) return problem;
        if (std::string problem = game.pressPlay(); !problem.empty()) return problem;
        play::PlayRequest request;
        request.taps = taps;
        std::vector<play::TapRecord> made;
        play::makeTaps(game, request, made);
        if (made.size() < taps.size()) return "the taps did not fit in the longest run";
    }
    if (shot.after) {
        game.setFrameLimit(game.framesRun() + framesFor(*shot.after, game));
        while (game.step()) {
        }
    } else {
        game.runUntil([&] { return settled(game); });
    }
    return {};
}

}  // namespace

int runScreenshot(const AppOptions& options, const ScreenshotOptions& shot) {
    if (std::string why = platform::checkPictureSize(shot.width, shot.height); !why.empty())
        return refuse(why);
    if (shot.after && !(*shot.after >= 0.0 && *shot.after <= play::kDefaultMaxSeconds))
        return refuse("--after is 0 to " + std::to_string(int(play::kDefaultMaxSeconds)) +
                      " seconds");
    const play::TapListResult taps = play::parseTaps(shot.taps.value_or(""));
    if (!taps.error.empty()) return refuse(taps.error);
    // Before the run, so a machine without one says so at once.
    platform::OffscreenPicture::Opened opened =
        platform::OffscreenPicture::open(shot.width, shot.height);
    if (!opened.picture) return refuse("cannot draw offscreen: " + opened.error);

    // The run's log is the game's, not this command's output.
    platform::log::setStderrEnabled(false);
    play::HeadlessGame game({nullptr, std::nullopt, options.dataDir, shot.levelNumber});
    if (game.folderHeldElsewhere()) {
        platform::log::setStderrEnabled(true);
        return refuse(SaveKeeper::AnotherCopyLine(game.dataDir()));
    }
    // Laid out for the picture's size from the first frame, as on a phone of that screen.
    game.engine().screen().resize(shot.width, shot.height);
    const std::string problem = runToMoment(game, shot, taps.taps);
    platform::log::setStderrEnabled(true);
    if (!problem.empty()) return refuse(problem);

    if (std::string why = opened.picture->save(game.engine(), shot.file); !why.empty())
        return refuse(why);
    std::printf("wrote %s: %d x %d pixels after %.2f s of game time (frame %lld)\n",
                shot.file.c_str(), shot.width, shot.height,
                static_cast<double>(game.framesRun()) * game.frameStep(), game.framesRun());
    return 0;
}

}  // namespace carpool::app
