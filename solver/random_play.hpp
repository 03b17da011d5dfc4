#pragma once
// The chance that a player of a simple habit wins, found by playing many such games
// through the rules model: a random player taps any car that can leave, each with the
// same chance; a greedy player taps the car that takes the most passengers from the
// columns at once, picking at random among equals. The generator uses the random player
// where a level has too many states for the solver to measure the same chance exactly;
// the solver reports both where its search stops short of the whole game.

#include "solver/rules_model.hpp"
#include "solver/seeded_random.hpp"

namespace carpool::solver {

// The share of `games` random games won, from the level's start.
double randomWinShare(const RulesModel& model, int games, SeededRandom& random);
// The share of `games` greedy games won, from the level's start.
double greedyWinShare(const RulesModel& model, int games, SeededRandom& random);

// A share won of sampled games and its margin of error for a 95% interval (share ±
// error): 1.96 standard errors, or 3 / games where every game ended alike.
struct SampledShare {
    int games = 0;
    double share = 0.0;
    double error = 0.0;
};
SampledShare sampledShare(double share, int games);

}  // namespace carpool::solver
