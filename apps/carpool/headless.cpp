// The headless front end: plays the current level by itself and prints how it ended, the
// taps it made (a move log that `carpool-tool play --taps` replays) and the frames run.

#include <cstdio>
#include <string>
#include <vector>

#include "front_ends.hpp"
#include "play/auto_play.hpp"
#include "play/headless_game.hpp"
#include "play/play_level.hpp"
#include "play/tap_list.hpp"

namespace carpool::app {

namespace {

std::string endLine(const play::HeadlessGame& game, std::size_t taps) {
    const std::string count = std::to_string(taps) + (taps == 1 ? " tap" : " taps");
    const std::string level = "level " + std::to_string(game.levelNumber());
    std::string line;
    switch (game.outcome()) {
        case play::Outcome::Won:
            line = level + " won in " + count;
            break;
        case play::Outcome::Lost:
            line = level + " lost in " + count;
            break;
        case play::Outcome::Playing:
            line = level + " still playing after " + count;
            break;
    }
    return line + ", coins " + std::to_string(game.coins());
}

}  // namespace

int runHeadless(const AppOptions& options) {
    play::HeadlessGame game({nullptr, std::nullopt, options.dataDir, std::nullopt});
    if (options.frames) game.setFrameLimit(*options.frames);
    std::string problem = game.startUp();
    if (problem.empty()) problem = game.pressPlay();
    std::vector<play::TapRecord> made;
    if (problem.empty()) {
        if (!options.frames) {
            game.setFrameLimit(game.framesRun() +
                               static_cast<long long>(play::kDefaultMaxSeconds / game.frameStep()));
        }
        made = play::playMovableCars(game);
    }
    // Out of frames before the level could start is no fault of the game.
    const bool outOfFrames = game.framesLeft() == 0;
    if (options.frames) {
        while (game.step()) {
        }
    }

    if (problem.empty()) {
        std::vector<play::PlannedTap> log;
        for (const play::TapRecord& tap : made) log.push_back({tap.x, tap.y, std::nullopt});
        std::printf("%s\ntaps: %s\n", endLine(game, made.size()).c_str(),
                    play::formatTaps(log).c_str());
    } else if (outOfFrames) {
        std::printf("level not started within %lld frames\n", game.framesRun());
    } else {
        std::printf("level not started: %s\n", problem.c_str());
    }
    const std::string save = options.dataDir.empty() ? std::string("none kept (a temporary folder)")
                                                     : game.saveFile().string();
    std::printf("ran %lld frames headless (%.2f s of game time); save file: %s\n", game.framesRun(),
                static_cast<double>(game.framesRun()) * game.frameStep(), save.c_str());
    return problem.empty() || outOfFrames ? 0 : 1;
}

}  // namespace carpool::app
