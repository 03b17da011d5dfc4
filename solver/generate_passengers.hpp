#pragma once
// The generator's passenger columns: three passengers for each car, laid out for one order
// in which the cars can leave, along one scale of spread from 0 to 2:
// - 0: each colour keeps to columns of its own, so (with no more colours than columns)
//   every colour waits at some front and whatever car is tapped boards at once;
// - 1: each car's three stand together at a column's front when its turn comes, the
//   columns taking turns, so tapping in that order boards every car at once;
// - 2: the threes are split over several columns and passengers shifted back and forth in
//   their column, so more cars must wait in a slot and the order matters more.
// Values between blend the two ends of their half.

#include <span>
#include <vector>

#include "board/types.hpp"
#include "solver/seeded_random.hpp"

namespace carpool::solver {

inline constexpr int kPassengersPerCar = 3;

inline constexpr double kMaxSpread = 2.0;

// Every column gets passengers when there are at least as many as columns.
std::vector<std::vector<ColorType>> arrangePassengers(std::span<const ColorType> order, int columns,
                                                      double spread, SeededRandom& random);

}  // namespace carpool::solver
