// The headless front end: plays the current level by itself (or several in a row, going
// on from each end panel) and prints how each ended, the taps it made (a move log that
// `carpool-tool play --taps` replays) and the frames run. A second copy on a data folder
// that another holds, and a run whose last save failed, exit 2 with one line on stderr.

#include <cstdio>
#include <string>
#include <vector>

#include "apps/cli/exit_codes.hpp"
#include "front_ends.hpp"
#include "platform/audio/sound_clip.hpp"
#include "platform/files/file_service.hpp"
#include "play/auto_play.hpp"
#include "play/headless_game.hpp"
#include "play/play_level.hpp"
#include "play/tap_list.hpp"
#include "shell/save_keeper.hpp"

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

// Plays the started level to its end and prints how it went. False when it did not end
// (the player found no car to tap, or the frames ran out).
bool playOneLevel(play::HeadlessGame& game) {
    const std::vector<play::TapRecord> made = play::playMovableCars(game);
    std::vector<play::PlannedTap> log;
    for (const play::TapRecord& tap : made) log.push_back({tap.x, tap.y, std::nullopt});
    std::printf("%s\ntaps: %s\n", endLine(game, made.size()).c_str(),
                play::formatTaps(log).c_str());
    // A run that is stopped from outside still shows the levels it finished.
    std::fflush(stdout);
    return game.outcome() != play::Outcome::Playing;
}

}  // namespace

int runHeadless(const AppOptions& options) {
    play::HeadlessGame game({options.level, std::nullopt, options.dataDir, options.levelNumber});
    if (game.folderHeldElsewhere()) {
        std::fprintf(stderr, "%s\n", SaveKeeper::AnotherCopyLine(game.dataDir()).c_str());
        return cli::kRefused;
    }
    if (options.frames) game.setFrameLimit(*options.frames);
    if (std::string refused = game.logSoundsTo(options.audioLog); !refused.empty()) {
        std::fprintf(stderr, "carpool: %s\n", refused.c_str());
        return cli::kRefused;
    }
    if (!options.audioWav.empty()) game.device().audio.startMix();
    std::string problem = game.startUp();
    for (int played = 0; problem.empty() && played < options.levels; ++played) {
        // Each level, with the way to it, has its own bound unless the frames are fixed.
        if (!options.frames) {
            game.setFrameLimit(game.framesRun() +
                               static_cast<long long>(play::kDefaultMaxSeconds / game.frameStep()));
        }
        if (played > 0) problem = game.nextLevel();
        if (problem.empty()) problem = game.pressPlay();
        if (!problem.empty() || !playOneLevel(game)) break;
    }
    // Out of frames before a level could start is no fault of the game.
    const bool outOfFrames = game.framesLeft() == 0;
    if (options.frames) {
        while (game.step()) {
        }
    }

    // Each level played has printed its line already.
    if (!problem.empty() && outOfFrames) {
        std::printf("level not started within %lld frames\n", game.framesRun());
    } else if (!problem.empty()) {
        std::printf("level not started: %s\n", problem.c_str());
    }
    const std::string save = options.dataDir.empty() ? std::string("none kept (a temporary folder)")
                                                     : game.saveFile().string();
    std::printf("ran %lld frames headless (%.2f s of game time); save file: %s\n", game.framesRun(),
                static_cast<double>(game.framesRun()) * game.frameStep(), save.c_str());
    if (!options.audioWav.empty()) {
        const std::vector<std::uint8_t> wav = platform::encodeWav(game.device().audio.mixedClip());
        const std::string failed = platform::files::writeFileAtomically(
            options.audioWav, {reinterpret_cast<const char*>(wav.data()), wav.size()});
        if (!failed.empty()) {
            std::fprintf(stderr, "carpool: cannot write %s: %s\n", options.audioWav.c_str(),
                         failed.c_str());
            return cli::kRefused;
        }
    }
    // A run whose progress is not on disk has not done what it was asked.
    if (!game.saveProblem().empty()) {
        std::fflush(stdout);
        std::fprintf(stderr, "progress not saved: %s\n", game.saveProblem().c_str());
        return cli::kRefused;
    }
    return problem.empty() || outOfFrames ? cli::kDone : cli::kRefused;
}

}  // namespace carpool::app
