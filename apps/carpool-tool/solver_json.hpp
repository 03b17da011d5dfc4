#pragma once
// How the tool's commands print what the solver found.

#include <cmath>
#include <vector>

#include <nlohmann/json.hpp>

#include "solver/solve.hpp"

namespace carpool::tool {

// Seconds and shares to the microsecond (or millionth), so runs print comparably.
inline double rounded(double value) {
    return std::round(value * 1e6) / 1e6;
}

// Taps as [[x, y], …], the form `carpool-tool play --taps` is given them in.
inline nlohmann::ordered_json solutionJson(const std::vector<solver::GridCell>& taps) {
    nlohmann::ordered_json solution = nlohmann::ordered_json::array();
    for (const solver::GridCell& tap : taps) solution.push_back({tap.x, tap.y});
    return solution;
}

}  // namespace carpool::tool
