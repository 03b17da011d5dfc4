// Level start and end, coins and per-frame pacing: minimal bodies so the controller's
// start-up runs in full; the boarding and outcome code gives them their behaviour.

#include "board/game_manager.hpp"

namespace carpool {

void GameManager::GameStart() {}
void GameManager::GameEnd(bool) {}
void GameManager::UpdateCoinText() {}
void GameManager::CheckHaptic() {}
void GameManager::CheckMovingCars() {}

}  // namespace carpool
