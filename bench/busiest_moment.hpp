#pragma once
// The runs the figures of the game are taken on: the largest shipped level played as
// `carpool --headless` plays it (start-up, PLAY, then every car that can leave tapped
// once the board is at rest), and its busiest moment, the frame after which the most
// passengers walk to their cars at once.

#include <optional>

#include <benchmark/benchmark.h>

#include "board/game_manager.hpp"
#include "boarding/field_script.hpp"
#include "play/auto_play.hpp"
#include "play/headless_game.hpp"
#include "play/play_level.hpp"
#include "shipped_levels.hpp"

namespace carpool::bench {

// The level the figures are taken on; none (with the benchmark skipped) when unreadable.
inline std::optional<ShippedLevel> levelFor(benchmark::State& state) {
    ShippedLevel shipped = largestShippedLevel();
    if (shipped.level) return shipped;
    state.SkipWithError("no shipped level could be read");
    return std::nullopt;
}

inline play::HeadlessGame::Options optionsFor(const ShippedLevel& shipped) {
    return {shipped.level, std::nullopt, {}, shipped.number};
}

// Start-up and PLAY; false when the level did not start.
inline bool startLevel(play::HeadlessGame& game) {
    return game.startUp().empty() && game.pressPlay().empty();
}

// Start-up, PLAY, then the level played to its end (or to the game's frame limit).
inline bool playWhole(play::HeadlessGame& game) {
    if (!startLevel(game)) return false;
    if (!game.framesLeft()) return true;
    play::playMovableCars(game);
    return true;
}

inline int walkingPassengers(const GameManager& board) {
    int n = 0;
    for (const FieldScript* slot : board.field_middle) n += static_cast<int>(slot->queue.size());
    return n;
}

struct Busiest {
    long long frame = 0;  // of the whole run; the figure is the cost of the frame after it
    int walking = 0;
};

// Plays the level once, watching every frame; none when no passenger ever walked.
inline std::optional<Busiest> findBusiest(const ShippedLevel& shipped) {
    play::HeadlessGame game(optionsFor(shipped));
    Busiest busiest;
    game.setFrameObserver([&] {
        if (!GameManager::instance) return;
        const int walking = walkingPassengers(game.board());
        if (walking > busiest.walking) busiest = {game.framesRun(), walking};
    });
    game.setFrameLimit(game.framesRun() +
                       static_cast<long long>(play::kDefaultMaxSeconds / game.frameStep()));
    if (!playWhole(game) || busiest.walking == 0) return std::nullopt;
    return busiest;
}

// The same run stopped at the busiest moment, in a game made with optionsFor(shipped);
// false when the replay did not get there.
inline bool replayToBusiest(play::HeadlessGame& game, const Busiest& busiest) {
    game.setFrameLimit(busiest.frame);
    const bool there = playWhole(game) && game.framesRun() == busiest.frame &&
                       walkingPassengers(game.board()) == busiest.walking;
    game.setFrameLimit(std::nullopt);
    return there;
}

}  // namespace carpool::bench
