#pragma once
// One level played headless through the real game from a list of taps: the request the
// level tool's play command and the tests make, and the report it gives back (also as the
// JSON the tool prints).

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

#include "board/level_scriptable.hpp"
#include "platform/core/log.hpp"
#include "play/headless_game.hpp"
#include "play/tap_list.hpp"

namespace carpool::play {

// Bounds of a request, so that a typo cannot keep a run going for ever.
constexpr double kDefaultMaxSeconds = 600.0;
constexpr double kMaxSecondsLimit = 24.0 * 3600.0;

struct PlayRequest {
    std::shared_ptr<LevelScriptable> level;
    // The game scene's values (slots, layout) instead of the authored ones.
    std::optional<SceneData> sceneData;
    std::vector<PlannedTap> taps;
    // The screen's size in pixels, one a point of a phone (none: the game's default);
    // touches are given in its pixels.
    std::optional<glm::ivec2> screen;
    // Seconds from one tap to the next; none: each tap once the board is at rest. The
    // first tap always waits for rest; taps with a frame keep their frame.
    std::optional<double> gapSeconds;
    // Holds the save file; empty: a temporary folder removed at the end of the run.
    std::filesystem::path dataDir;
    // The saved level counter becomes levelNumber − 1 first.
    std::optional<int> levelNumber;
    // Simulated seconds from the start of the level to the end of the run.
    double maxSeconds = kDefaultMaxSeconds;
    // After the taps, ask the game panel's hint for the next tap.
    bool hint = false;
    // Writes each sound started to this file, one JSON line each; empty: none.
    std::filesystem::path audioLog;
};

struct PlayReport {
    // Why the request could not be played (bad values, a tap outside the grid, a level
    // that was refused); empty when it was played, whatever the outcome.
    std::string error;
    Outcome outcome = Outcome::Playing;
    int coins = 0;
    int level = 0;                // the saved level counter afterwards
    std::vector<TapRecord> taps;  // the taps made, in order
    double seconds = 0.0;         // simulated, from the start of the level
    std::vector<platform::LogLine> log;
    // What the hint said after the taps, when asked for; none when it gave no answer.
    std::optional<solver::Hint> hint;
    bool hintAsked = false;
    // Why the run's last save failed; empty when it worked or none was tried.
    std::string saveProblem;
};

// Starts the game headless with the level, presses PLAY, makes the taps and runs until
// the level has ended and the board is at rest, or until maxSeconds.
PlayReport playLevel(const PlayRequest& request);

// Why a tap of the list lies outside the grid of the built board ("tap 2 (5,0) is outside
// the 3 x 3 grid"); empty when none does.
std::string checkCells(const HeadlessGame& game, const std::vector<PlannedTap>& taps);
// Makes the request's taps (with its gap) on the started level of `game`, as playLevel
// does, until all are made or the game's frame limit comes; each tap made is added to
// `made`.
void makeTaps(HeadlessGame& game, const PlayRequest& request, std::vector<TapRecord>& made);

// {"outcome", "coins", "level", "taps": [{"x", "y", "frame", "result"}], "seconds", "log"}
// (a touch's entry starts with "screen": {"x", "y"}, its cell null when it picked no car),
// and when the hint was asked for "hint": {"result": "tap", "x", "y"} (or "cannot win",
// "unknown", "over"; null when it gave no answer).
nlohmann::ordered_json playReportJson(const PlayReport& report);

// Every line of the run, as the log shows it ("[info] NO PATH").
std::vector<std::string> logTexts(const std::vector<platform::LogLine>& lines);

}  // namespace carpool::play
