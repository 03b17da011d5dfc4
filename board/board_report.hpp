#pragma once
// A built board as JSON, for the authoring tool and the tests: grid size, cells in spawn
// order, slots, the road with its triggers, the passenger columns and the frames. Every
// position is a world position [x, y, z]; enumerations are their stored numbers.

#include <nlohmann/json.hpp>

namespace carpool {

class GameManager;

nlohmann::json describeBoard(const GameManager& board);

}  // namespace carpool
