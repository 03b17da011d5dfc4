#pragma once
// The game scene's board as the rules model sees it: the model of the level being played
// (its asset, the scene's slots and layout, the player's level number) and the board at
// rest read into the model's state. The hint reads the board this way, and the tests that
// hold the model against the game do too.

#include <optional>

#include "solver/rules_model.hpp"
#include "solver/solve.hpp"

namespace carpool {

class ClickableObject;
class GameManager;

namespace hint {

// The model of the level the controller has built, with the scene's settings, at the
// player's level number. An error when there is no board or the model refuses the level.
solver::ModelBuild buildLiveModel(const GameManager& gm);

// The board at rest as a state of `model` (built for this board). None when the board
// does not fit the model or is not at rest (a car on its way, a passenger walking).
std::optional<solver::BoardState> readLiveBoard(const GameManager& gm,
                                                const solver::RulesModel& model);

// The car a tap on the cell would send off: shown, made as a car, standing on its cell.
ClickableObject* carStandingAt(const GameManager& gm, int x, int y);

}  // namespace hint
}  // namespace carpool
