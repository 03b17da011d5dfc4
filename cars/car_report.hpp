#pragma once
// The cars' part of the board report (`carpool-tool inspect`): every car on the grid with its
// clickable state and the path it would take, as the level starts.

#include <nlohmann/json.hpp>

namespace carpool {

class GameManager;

// [{x, y, colorType, mechanicType, clickable, path: [[x, y], ...]}] for every car object
// of a Color cell on the grid, in spawn order; the hidden tube cars are left out. Needs a
// built board (its scene part brings the path search).
nlohmann::json describeCars(GameManager& board);

}  // namespace carpool
