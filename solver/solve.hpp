#pragma once
// Whether a level can be won, how, and how hard it is: a depth-first search over the
// rules model's states at rest (solver/rules_model.hpp), each state met once. Every tap
// that changes the board sends one car off and a car is sent off once, so every winning
// sequence has exactly one tap per car: the first one found is a shortest one. The search
// goes on over the whole game to measure the difficulty (docs/solver.md), up to a limit
// of states; past it the answer is "unknown" unless a win was found on the way.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "board/level_scriptable.hpp"
#include "board/scene_data.hpp"
#include "solver/random_play.hpp"
#include "solver/rules_model.hpp"

namespace carpool::solver {

inline constexpr std::size_t kDefaultMaxStates = 2'000'000;
// More than any level of the game needs; bounds what a caller may ask for (the memory
// bound below usually comes first).
inline constexpr std::size_t kMaxStatesLimit = 50'000'000;
// What a search may hold by default: the states it met and its working space.
inline constexpr std::size_t kDefaultMaxBytes = std::size_t{1} << 30;
// Of what a search may hold, the part set aside for its working space whatever the level
// (the boarding outcomes its model keeps, its stack of taps); the states get the rest.
inline constexpr std::size_t kSearchWorkingBytes = kMaxBoardingMemoBytes + (std::size_t{1} << 20);

enum class SolveResult { Winnable, Unwinnable, Unknown };
std::string_view solveResultName(SolveResult result);

// What ended a search before it was through: nothing, the number of states or the memory
// it may hold.
enum class SearchLimit { None, States, Memory };
// "none", "states", "memory".
std::string_view searchLimitName(SearchLimit limit);

struct GridCell {
    int x = 0;
    int y = 0;
    friend bool operator==(const GridCell&, const GridCell&) = default;
};

// How hard a level is; the shares need the whole game searched (`complete`).
struct Difficulty {
    bool complete = false;
    int solutionTaps = 0;     // taps of a winning sequence (one per car)
    int firstTaps = 0;        // cars that can be sent off at the start
    int losingFirstTaps = 0;  // of those, the ones after which no win is left
    double losingFirstTapShare = 0.0;
    double deadEndShare = 0.0;     // states at rest from which no win is left
    double randomWinChance = 0.0;  // a player sending off any car that can leave, at random
    // Where the search stopped short (and options.estimateGames asked for them): the
    // shares won by a random and by a greedy player over sampled games
    // (solver/random_play.hpp).
    std::optional<SampledShare> randomPlayer;
    std::optional<SampledShare> greedyPlayer;
};

struct SolveReport {
    std::string error;  // the level cannot be solved (refused by the model); nothing else set
    SolveResult result = SolveResult::Unknown;
    std::vector<GridCell> solution;  // a shortest winning sequence; empty unless winnable
    std::size_t states = 0;          // distinct states at rest met
    SearchLimit limit = SearchLimit::None;
    std::size_t peakBytes = 0;  // the most the search held at once
    Difficulty difficulty;
};

struct SolveOptions {
    // The game scene's values (slots, their levels, layout), as
    // loadSceneData(gameSceneDataPath(), ...) reads them.
    SceneData::Settings scene;
    int levelNumber = 1;
    std::size_t maxStates = kDefaultMaxStates;
    // The memory the search may hold; past it the answer is "unknown" as past maxStates.
    std::size_t maxBytes = kDefaultMaxBytes;
    // Search on after the first win to measure the difficulty; without it the search stops
    // at the first win and `difficulty` holds the solution's length only.
    bool wholeGame = true;
    // Games each player plays where the whole-game search stops short; none when 0.
    int estimateGames = 0;
};

// The games each player plays for an estimate, always from this seed, so a level is
// measured alike every time (the generator samples its random player the same way).
inline constexpr int kEstimateGames = 1000;
inline constexpr std::uint64_t kEstimateSeed = 1;

// The level as played at options.levelNumber.
SolveReport solve(const LevelScriptable& level, const SolveOptions& options);
// From a given state of the model.
SolveReport solveFrom(const RulesModel& model, const BoardState& start, std::size_t maxStates,
                      bool wholeGame, std::size_t maxBytes = kDefaultMaxBytes);

// What to tap next from a board at rest.
struct Hint {
    enum class Kind {
        Tap,        // `cell` starts a win
        CannotWin,  // no sequence of taps wins any more
        Unknown,    // the limit came first
        Over,       // the level is won or lost already
    };
    Kind kind = Kind::Unknown;
    GridCell cell;
    std::size_t states = 0;
};
Hint findHint(const RulesModel& model, const BoardState& state, std::size_t maxStates);
// "tap", "cannot win", "unknown", "over".
std::string_view hintKindName(Hint::Kind kind);

}  // namespace carpool::solver
