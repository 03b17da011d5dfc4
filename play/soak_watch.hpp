#pragma once
// What a soak game checks after every frame, whatever the finger does: the board's rules
// (boarding/board_invariants.hpp), no log line at error level, a level that ends at most
// once and shows one end panel only after it ended, a win that pays the coins once and
// moves the saved counter on once (a loss neither), and a board that comes to rest with
// every open slot taken, or with every car gone, has ended.

#include <cstddef>
#include <string>
#include <vector>

#include "play/headless_game.hpp"

namespace carpool::play {

struct SoakProblem {
    std::string when;     // "menu", "level" or "leaving" (after a press that reloads)
    long long frame = 0;  // frames since the start of the level (0 before it)
    std::string text;
};

class SoakWatch {
  public:
    // At most this many problems are kept per game; the first ones tell the story.
    static constexpr std::size_t kMaxProblems = 20;

    explicit SoakWatch(HeadlessGame& game) : game_(game) {}

    // A new scene shows its menu: a new game begins (the log and the device's records so
    // far are dropped).
    void beginGame();
    // PLAY was pressed: the coins and the saved counter the level started with.
    void levelStarted();
    // A press that reloads the scene; the counter may now be set for the next level.
    void leaving();
    // The checks of one frame (the game's frame observer).
    void afterFrame();
    // Once the end panel is up: the save file holds what the game holds.
    void checkSaveFile();
    // A problem the finger found itself.
    void report(const std::string& text);

    const std::vector<SoakProblem>& problems() const { return problems_; }

  private:
    enum class Phase { Menu, Level, Leaving };

    void checkLevel();
    void checkLog();

    HeadlessGame& game_;
    Phase phase_ = Phase::Menu;
    std::size_t logSeen_ = 0;
    int startCoins_ = 0;
    int startLevel_ = 0;
    std::vector<SoakProblem> problems_;
};

}  // namespace carpool::play
