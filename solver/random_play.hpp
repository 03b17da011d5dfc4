#pragma once
// The chance that a player who taps any car that can leave, at random, wins, found by
// playing many such games through the rules model. The generator uses it where a level
// has too many states for the solver to measure the same chance exactly.

#include "solver/rules_model.hpp"
#include "solver/seeded_random.hpp"

namespace carpool::solver {

// The share of `games` random games won, from the level's start.
double randomWinShare(const RulesModel& model, int games, SeededRandom& random);

}  // namespace carpool::solver
