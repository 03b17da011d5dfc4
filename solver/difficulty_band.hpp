#pragma once
// The level designer's difficulty scale, bands 1 to 10, and how a level is placed on it.
// Band 1: no tap of any car that can leave ever loses the level (no dead end at all).
// Bands 2 to 10 step down the chance that a player who taps any car that can leave, at
// random, wins (table in docs/levels.md). The chance is the solver's exact figure when
// the whole game fits in kWholeGameStates states, else the share won of kSampledGames
// random games through the rules model, always with the same seed, so a level is
// measured the same way every time.

#include <cstdint>

#include "solver/solve.hpp"

namespace carpool::solver {

inline constexpr int kEasiestBand = 1;
inline constexpr int kHardestBand = 10;
inline constexpr std::size_t kWholeGameStates = 20'000;
inline constexpr int kSampledGames = kEstimateGames;

// The least random-win chance of a band (band 1: 1, band 10: 0).
double bandFloor(int band);
// The band of a level that can be lost, from its random-win chance: 2 to 10.
int bandOfChance(double randomWinChance);

// The band of a level the solver proved winnable: from the whole game where it was
// searched, else from the random player's sampled games (SolveOptions::estimateGames).
// 0 for a level not proven winnable or not measured either way.
int bandOf(const SolveReport& report);

struct LevelMeasure {
    // Winnable with a shortest solution, unwinnable, or unknown past options.maxStates.
    SolveReport solved;
    bool exact = false;  // the whole game was searched: solved.difficulty is complete
    double randomWinChance = 0.0;
    int band = 0;  // for a winnable level; 0 otherwise
};

// Proves the level winnable within options.maxStates and places it on the scale.
LevelMeasure measureLevel(const LevelScriptable& level, const SolveOptions& options);

}  // namespace carpool::solver
