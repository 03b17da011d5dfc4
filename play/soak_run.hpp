#pragma once
// A soak run: many games played one after another in one session of the real game, as a
// player plays (the game scene reloaded after every level), each on a shipped level, a
// level of a folder or a random small one, with the checks of soak_watch.hpp after every
// frame. The summary counts the games and lists each game with a problem with what
// replays it; a seed gives the same games every time.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "play/soak_game.hpp"

namespace carpool::play {

enum class SoakLevels { Mix, Shipped, Random, Folder };

// Bounds of a run's request.
constexpr int kMaxSoakGames = 1000000;
constexpr double kMaxSoakSeconds = 1.0e7;
// Games with problems listed in full, and stuck ones; the counts go on.
constexpr std::size_t kListedGames = 100;

struct SoakOptions {
    int games = 100;
    // The run's first game: games firstGame to firstGame + games - 1 of the seed are played,
    // each as it is in a run from game 0 (a run split across processes plays one range each).
    int firstGame = 0;
    std::uint64_t seed = 1;
    SoakLevels levels = SoakLevels::Mix;
    std::filesystem::path folder;  // for SoakLevels::Folder: levels.json there, or every *.json
    // Simulated seconds: no game starts after this much of the run has passed.
    double maxSeconds = kMaxSoakSeconds;
    // Where the random levels of listed games are kept for their replay; empty: a folder
    // "carpool-soak-levels" in the system's temporary folder.
    std::filesystem::path keepDir;
};

struct SoakSummary {
    std::string error;  // why the run could not be made; empty when it ran
    SoakOptions options;
    int games = 0;
    int won = 0;
    int lost = 0;
    int stuck = 0;
    int restarted = 0;
    int shippedGames = 0;  // games on shipped or folder levels; the rest on random ones
    long long frames = 0;
    long long startFrames = 0;  // frames the session took to show its first menu
    long long runFrames = 0;    // frames after which no game starts (maxSeconds)
    bool timeUp = false;        // maxSeconds came before the last game
    int violationGames = 0;
    std::vector<SoakGame> violations;  // the first kListedGames
    std::vector<SoakGame> stuckGames;  // the first kListedGames
};

// Plays the run; `afterGame` (may be empty) sees every game as it finishes, while a random
// level's file is still there.
SoakSummary runSoak(const SoakOptions& options,
                    const std::function<void(const SoakGame&)>& afterGame = {});

// The command that replays a game's level phase: carpool-tool play FILE --level-number N
// --taps-at "frame:x,y ...".
std::string replayCommand(const SoakGame& game);

// One game: {"game", "game_seed", "level", "level_file", "level_number", "end", "frames",
// "taps_before_play", "taps_at", "press", "problems", "replay", "replay_covers"}.
nlohmann::ordered_json soakGameJson(const SoakGame& game);

// {"seed", "levels", "games", "won", "lost", "stuck", "restarted", "shipped_games",
//  "random_games", "frames", "violations", "violation_games": [...], "stuck_games": [...]}
nlohmann::ordered_json soakSummaryJson(const SoakSummary& summary);

}  // namespace carpool::play
