#pragma once
// How well a finger picks the car it aims at: touches scattered around each car that can
// leave, as far off as a phone player's finger lands, picked by the game's own touch code.
// Measured on the board at its start and after each tap of a winning sequence, as a
// level's figure for whether it suits a phone.

#include <string>
#include <vector>

#include "play/headless_game.hpp"
#include "solver/solve.hpp"

namespace carpool::play {

struct TapAccuracyOptions {
    // A finger's error: a normal spread of this many millimetres across and down.
    float sigmaMm = 1.5f;
    int touchesPerCar = 200;
    unsigned seed = 1;
};

struct TapAccuracy {
    long long touches = 0;
    long long picked = 0;  // touches that picked the car aimed at
    int boards = 0;        // boards at rest measured
    // The car most often missed: its cell, the taps made before its board, its share.
    double worstCarShare = 1.0;
    int worstX = -1;
    int worstY = -1;
    int worstBoard = -1;
    double share() const { return touches ? static_cast<double>(picked) / touches : 1.0; }
};

// Touches around every car that can leave on the board of the started level as it is now
// (at rest), added to `into` as board number `board`.
void measureBoard(HeadlessGame& game, const TapAccuracyOptions& options, int board,
                  TapAccuracy& into);

// The started level at rest, then after each tap of `solution` in turn. Empty on success,
// else why the measurement stopped (a tap that sent no car off, no frames left).
std::string measureTapAccuracy(HeadlessGame& game, const std::vector<solver::GridCell>& solution,
                               const TapAccuracyOptions& options, TapAccuracy& into);

}  // namespace carpool::play
