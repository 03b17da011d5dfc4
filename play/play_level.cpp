/*
 * Plays a level request from the first check to the finished report. The request's values are
 * checked before a game is built, and its cells only after start-up, because they are measured
 * against the built board. Up to the press of PLAY each step runs only while the report's error is
 * empty, so the first problem is the one reported. After that the taps, the hint and the wait for
 * the end share one frame limit, and running out of it is not an error: the report then shows how
 * far the level got.
 */
#include "play/play_level.hpp"

#include <algorithm>
#include <cmath>

#include "board/game_manager.hpp"

namespace carpool::play {

namespace {

std::string checkRequest(const PlayRequest& request) {
    if (!request.level) return "no level to play";
    // The comparison is negated so that NaN, which is not greater than 0, is refused along with
    // zero and negative values; the gap check below does the same.
    if (!(request.maxSeconds > 0.0) || request.maxSeconds > kMaxSecondsLimit)
        return "the longest run is between 0 and " +
               std::to_string(static_cast<int>(kMaxSecondsLimit)) + " seconds";
    if (request.gapSeconds &&
        !(*request.gapSeconds >= 0.0 && *request.gapSeconds <= request.maxSeconds))
        return "the gap between taps is between 0 and the longest run";
    if (request.levelNumber && *request.levelNumber < 1) return "level numbers start at 1";
    return {};
}

nlohmann::ordered_json hintJson(const std::optional<solver::Hint>& hint) {
    if (!hint) return nullptr;
    nlohmann::ordered_json out;
    out["result"] = std::string(solver::hintKindName(hint->kind));
    if (hint->kind == solver::Hint::Kind::Tap) {
        out["x"] = hint->cell.x;
        out["y"] = hint->cell.y;
    }
    return out;
}

// Rounds to the nearest frame, because the float step is not exact: with 1/60 s, half a second
// divides to just under 30, and cutting off would give 29. Less than half a step gives 0 frames.
long long framesFor(double seconds, float step) {
    return static_cast<long long>(std::llround(seconds / static_cast<double>(step)));
}

}  // namespace

std::string checkCells(const HeadlessGame& game, const std::vector<PlannedTap>& taps) {
    for (std::size_t i = 0; i < taps.size(); ++i) {
        // A touch passes unchecked, since it may land anywhere, even on no car.
        if (taps[i].screen || game.insideGrid(taps[i].x, taps[i].y)) continue;
        const auto& grid = game.board().field_bottom;
        return "tap " + std::to_string(i + 1) + " (" + std::to_string(taps[i].x) + "," +
               std::to_string(taps[i].y) + ") is outside the " + std::to_string(grid.width()) +
               " x " + std::to_string(grid.height()) + " grid";
    }
    return {};
}

void makeTaps(HeadlessGame& game, const PlayRequest& request, std::vector<TapRecord>& made) {
    // A gap shorter than kFramesPerTap is raised to it, so a gap of 0 still leaves that many
    // frames between two presses.
    const long long gapFrames =
        request.gapSeconds
            ? std::max(kFramesPerTap, framesFor(*request.gapSeconds, game.frameStep()))
            : 0;
    for (const PlannedTap& tap : request.taps) {
        bool ready = false;
        // A tap's own frame goes before the gap. If earlier taps have already run past that frame,
        // the condition holds at once and the tap is made late, not dropped.
        if (tap.frame) {
            ready = game.runUntil([&] { return game.levelFrame() >= *tap.frame; });
        } else if (request.gapSeconds && !made.empty()) {
            // Counted from the previous press, not its release: after a press at frame 100, a gap
            // of 0.5 s at 1/60 s makes this tap due at frame 130.
            const long long due = made.back().frame + gapFrames;
            ready = game.runUntil([&] { return game.levelFrame() >= due; });
        } else {
            ready = game.runUntil([&] { return game.atRest(); });
        }
        if (!ready) return;
        std::optional<TapRecord> record =
            tap.screen ? game.touch(*tap.screen) : game.tapCell(tap.x, tap.y);
        if (!record) return;
        made.push_back(*record);
    }
}

PlayReport playLevel(const PlayRequest& request) {
    PlayReport report;
    report.error = checkRequest(request);
    if (!report.error.empty()) return report;

    HeadlessGame game({request.level, request.sceneData, request.dataDir, request.levelNumber});
    // Screen size and sound log are set before startUp, so that start-up already runs with both.
    if (request.screen) game.engine().screen().resize(request.screen->x, request.screen->y);
    report.error = game.logSoundsTo(request.audioLog);
    if (report.error.empty()) report.error = game.startUp();
    if (report.error.empty()) report.error = checkCells(game, request.taps);
    if (report.error.empty()) report.error = game.pressPlay();
    if (!report.error.empty()) return report;

    // The limit counts frames of the whole run, so those start-up used are added: 600 s at 1/60 s
    // allows 36000 frames from here on.
    game.setFrameLimit(game.framesRun() + framesFor(request.maxSeconds, game.frameStep()));
    makeTaps(game, request, report.taps);
    if (request.hint) {
        report.hintAsked = true;
        report.hint = game.askHint();
    }
    // The result is not needed: when the limit comes first, the outcome is reported as it stands.
    game.runUntil([&] { return game.ended() && game.atRest(); });

    report.outcome = game.outcome();
    report.coins = game.coins();
    report.level = game.savedLevel();
    report.seconds = game.levelSeconds();
    report.log = game.log().lines();
    report.saveProblem = game.saveProblem();
    return report;
}

std::vector<std::string> logTexts(const std::vector<platform::LogLine>& lines) {
    std::vector<std::string> out;
    for (const platform::LogLine& line : lines) {
        // Lines below Info are left out here, while the report itself keeps the log unfiltered.
        if (line.level < platform::LogLevel::Info) continue;
        out.push_back("[" + std::string(platform::logLevelName(line.level)) + "] " + line.text);
    }
    return out;
}

nlohmann::ordered_json playReportJson(const PlayReport& report) {
    nlohmann::ordered_json taps = nlohmann::ordered_json::array();
    for (const TapRecord& tap : report.taps) {
        nlohmann::ordered_json entry;
        if (tap.screen) {
            entry["screen"] = {{"x", tap.screen->x}, {"y", tap.screen->y}};
            const bool picked = tap.x >= 0;
            entry["x"] = picked ? nlohmann::ordered_json(tap.x) : nullptr;
            entry["y"] = picked ? nlohmann::ordered_json(tap.y) : nullptr;
        } else {
            entry["x"] = tap.x;
            entry["y"] = tap.y;
        }
        entry["frame"] = tap.frame;
        entry["result"] = std::string(tapResultName(tap.result));
        taps.push_back(std::move(entry));
    }
    nlohmann::ordered_json out;
    out["outcome"] = std::string(outcomeName(report.outcome));
    out["coins"] = report.coins;
    out["level"] = report.level;
    out["taps"] = std::move(taps);
    // Whole milliseconds: frames of 1/60 s would print with float noise.
    out["seconds"] = std::round(report.seconds * 1000.0) / 1000.0;
    out["log"] = logTexts(report.log);
    if (report.hintAsked) out["hint"] = hintJson(report.hint);
    return out;
}

}  // namespace carpool::play
