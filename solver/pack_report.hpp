#pragma once
// The difficulty curve of a level pack: every listed level measured as the generator
// measures it (solver/difficulty_band.hpp) at the level number it is played at, beside
// what its line of pack.txt asked for, summed up per stretch of ten levels and drawn as
// an SVG picture (band, random-win share and solution length per level, stretches marked).

#include <filesystem>
#include <string>
#include <vector>

#include "board/scene_data.hpp"

namespace carpool::solver {

struct PackLevelReport {
    int number = 0;      // the level number
    std::string name;    // its file's stem
    std::string shape;   // the shape it was cut to; empty for a filled grid
    int askedBand = 0;   // what pack.txt asks for; 0 when the pack has no line for it
    int band = 0;        // measured; 0 when it could not be measured
    bool exact = false;  // the whole game was searched
    double randomWinChance = 0.0;
    int solutionTaps = 0;
    std::size_t states = 0;
    std::string error;  // the level could not be read or solved
};

struct StretchSummary {
    int first = 0;  // level numbers first to last
    int last = 0;
    double medianBand = 0.0;
    double medianRandomWin = 0.0;
    double medianSolutionTaps = 0.0;
};

struct PackReport {
    std::vector<PackLevelReport> levels;
    std::vector<StretchSummary> stretches;
    std::string error;  // the pack's list could not be read
};

inline constexpr int kStretchLength = 10;

// Measures the levels of `folder` (its levels.json, and pack.txt for the bands asked) on
// `threads` threads; the result does not depend on their number.
PackReport measurePack(const std::filesystem::path& folder, const SceneData::Settings& scene,
                       int threads);

// The levels whose measured band is not the one asked for (or that could not be measured).
std::vector<const PackLevelReport*> levelsOutOfBand(const PackReport& report);

// The table, one line per level then one per stretch.
std::string packTable(const PackReport& report);
// The picture: three charts over the level numbers, the stretches shaded in turn.
std::string packSvg(const PackReport& report);

}  // namespace carpool::solver
