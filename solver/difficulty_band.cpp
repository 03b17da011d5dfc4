/*
 * Places a level on the difficulty scale by how often a random player wins it. Measuring first
 * searches the whole game under a capped state count, and if that search completes, its exact
 * figures decide. Otherwise the level must be proven winnable, if need be by a second search,
 * before sampled games supply the chance.
 */
#include "solver/difficulty_band.hpp"

#include <algorithm>
#include <array>

#include "solver/random_play.hpp"

namespace carpool::solver {

namespace {

// Bands 2 to 10: a random player wins at least this often.
constexpr std::array<double, 9> kFloors{0.85, 0.70, 0.55, 0.40, 0.28, 0.18, 0.10, 0.04, 0.0};

}  // namespace

double bandFloor(int band) {
    if (band <= kEasiestBand) return 1.0;
    if (band >= kHardestBand) return 0.0;
    // Bands 1 and 10 have returned already, so the index stays within 0 to 7.
    return kFloors[static_cast<std::size_t>(band - 2)];
}

int bandOfChance(double randomWinChance) {
    // Floors fall as the band rises, so the first one reached is the easiest band that fits: 0.60
    // misses 0.85 and 0.70 but reaches 0.55, giving band 4.
    for (int band = 2; band < kHardestBand; ++band)
        if (randomWinChance >= bandFloor(band)) return band;
    return kHardestBand;
}

int bandOf(const SolveReport& report) {
    if (report.result != SolveResult::Winnable) return 0;
    const Difficulty& d = report.difficulty;
    if (d.complete) return d.deadEndShare == 0.0 ? kEasiestBand : bandOfChance(d.randomWinChance);
    return d.randomPlayer ? bandOfChance(d.randomPlayer->share) : 0;
}

LevelMeasure measureLevel(const LevelScriptable& level, const SolveOptions& options) {
    LevelMeasure measure;
    SolveOptions whole = options;
    whole.wholeGame = true;
    whole.maxStates = std::min(options.maxStates, kWholeGameStates);
    measure.solved = solve(level, whole);
    if (!measure.solved.error.empty()) return measure;
    measure.exact = measure.solved.difficulty.complete;
    if (measure.exact) {
        // A complete search has settled the question, so an unwinnable level keeps band 0 without
        // a second search.
        if (measure.solved.result != SolveResult::Winnable) return measure;
        const Difficulty& d = measure.solved.difficulty;
        measure.randomWinChance = d.randomWinChance;
        measure.band = d.deadEndShare == 0.0 ? kEasiestBand : bandOfChance(d.randomWinChance);
        return measure;
    }
    if (measure.solved.result != SolveResult::Winnable) {
        // Too large to measure whole: look for a win alone, with the full budget.
        SolveOptions proof = options;
        proof.wholeGame = false;
        measure.solved = solve(level, proof);
        if (measure.solved.result != SolveResult::Winnable) return measure;
    }
    const ModelBuild build = buildRulesModel(level, options.scene, options.levelNumber);
    SeededRandom random(kEstimateSeed);
    measure.randomWinChance = randomWinShare(*build.model, kSampledGames, random);
    measure.band = bandOfChance(measure.randomWinChance);
    return measure;
}

}  // namespace carpool::solver
