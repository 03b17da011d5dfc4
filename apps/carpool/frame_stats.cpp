// carpool --headless --stats: the game run headless with every frame drawn offscreen, and
// for each frame one JSON line of what drawing it took, so that a level's costliest
// moment can be found and measured on the machine at hand.

#include <chrono>
#include <cstdio>
#include <string>

#include "apps/cli/exit_codes.hpp"
#include "front_ends.hpp"
#include "platform/backends/sdl/offscreen_picture.hpp"
#include "platform/core/log.hpp"
#include "platform/render/gl/gl_renderer.hpp"
#include "play/auto_play.hpp"
#include "play/headless_game.hpp"
#include "play/play_level.hpp"
#include "play/tap_list.hpp"
#include "shell/save_keeper.hpp"

namespace carpool::app {

namespace {

using Clock = std::chrono::steady_clock;

int refuseStats(const std::string& why, int code) {
    std::fprintf(stderr, "carpool: no frame figures: %s\n", why.c_str());
    return code;
}

double millisecondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// Start-up, PLAY, then the taps asked for (each once the board is at rest) and the
// moments after them until the screen has settled; without taps the level is played as
// `carpool --headless` plays it. Empty when the level was played, else why not.
std::string playForFigures(play::HeadlessGame& game, const std::optional<std::string>& taps,
                           const std::vector<play::PlannedTap>& planned) {
    if (std::string problem = game.startUp(); !problem.empty()) return problem;
    if (std::string problem = play::checkCells(game, planned); !problem.empty()) return problem;
    if (std::string problem = game.pressPlay(); !problem.empty()) return problem;
    if (!taps) {
        play::playMovableCars(game);
        return {};
    }
    play::PlayRequest request;
    request.taps = planned;
    std::vector<play::TapRecord> made;
    play::makeTaps(game, request, made);
    game.runUntil([&] {
        return game.atRest() && !game.engine().hasPendingWork() &&
               (game.outcome() == play::Outcome::Playing || game.ended());
    });
    return {};
}

}  // namespace

int runFrameStats(const AppOptions& options, const FrameStatsOptions& stats) {
    if (std::string why = platform::checkPictureSize(stats.width, stats.height); !why.empty())
        return refuseStats(why, 2);
    const play::TapListResult taps = play::parseTaps(stats.taps.value_or(""));
    if (!taps.error.empty()) return refuseStats(taps.error, 2);
    platform::OffscreenPicture::Opened opened =
        platform::OffscreenPicture::open(stats.width, stats.height);
    if (!opened.picture) return refuseStats("cannot draw offscreen: " + opened.error, 2);
    platform::OffscreenPicture& picture = *opened.picture;

    platform::log::setStderrEnabled(false);
    play::HeadlessGame game({nullptr, std::nullopt, options.dataDir, stats.levelNumber});
    if (game.folderHeldElsewhere()) {
        platform::log::setStderrEnabled(true);
        return refuseStats(SaveKeeper::AnotherCopyLine(game.dataDir()), cli::kRefused);
    }
    game.engine().screen().resize(stats.width, stats.height);
    game.setFrameLimit(options.frames ? static_cast<long long>(*options.frames)
                                      : std::llround(play::kDefaultMaxSeconds / game.frameStep()));
    // A frame's time runs from the end of the previous one's drawing to the end of its
    // own: the step, then the drawing until the renderer is done with it.
    Clock::time_point frameStart = Clock::now();
    game.setFrameObserver([&] {
        picture.draw(game.engine());
        const Clock::time_point drawn = Clock::now();
        const platform::FrameStats& figures = picture.renderer().lastFrame();
        std::printf("{\"frame\": %lld, \"triangles\": %lld, \"drawCalls\": %d, \"cpuMs\": %.2f}\n",
                    game.framesRun(), static_cast<long long>(figures.triangles), figures.drawCalls,
                    millisecondsBetween(frameStart, drawn));
        frameStart = Clock::now();
    });
    std::string problem = playForFigures(game, stats.taps, taps.taps);
    if (options.frames) {
        while (game.step()) {
        }
    }
    std::fflush(stdout);
    platform::log::setStderrEnabled(true);
    // Frames run out before the level started are what was asked for.
    if (!problem.empty() && game.framesLeft() > 0) return refuseStats(problem, 2);
    return 0;
}

}  // namespace carpool::app
