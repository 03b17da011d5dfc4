#pragma once
// The generator's drawing of a bottom grid: a picture's shape, or a grid symmetric about
// the middle column (the back corners cut off on larger grids), blocks and tubes placed in mirrored
// pairs, a few free cells, and cars in balanced colours that mirror each other in part. Also the
// order in which the cars could leave, which the passenger columns are laid out for.

#include <optional>
#include <vector>

#include "solver/level_shape.hpp"
#include "solver/level_sketch.hpp"
#include "solver/seeded_random.hpp"

namespace carpool::solver {

struct LayoutRequest {
    int width = 0;
    int height = 0;
    int colours = 1;
    int tubes = 0;
    int blocks = 0;
    // A picture to cut the grid to (its size is the grid's); its own blocks and tubes come
    // first and `tubes` and `blocks` are added on its cars' cells. None: a filled grid.
    const LevelShape* shape = nullptr;
};

// Cars inside one tube the generator draws.
inline constexpr int kMinTubeCars = 2;
inline constexpr int kMaxDrawnTubeCars = 4;

// A grid with no passengers yet, cut to the request's shape when it has one; none when this draw
// left a car walled in for good or too few cars for the colours.
std::optional<LevelSketch> drawLayout(const LayoutRequest& request, SeededRandom& random);

// One order in which every car can drive out, each sent off once it has a way out (tube
// cars as they come out). `wander` from 0 to 1: 0 takes a car nearest the exit row each
// time, 1 any car that can leave. Empty when some car can never leave.
std::vector<ColorType> leavingOrder(const LevelSketch& sketch, double wander, SeededRandom& random);

}  // namespace carpool::solver
