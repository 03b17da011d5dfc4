#include "board/game_manager.hpp"

namespace carpool {

GameManager* GameManager::instance = nullptr;
bool GameManager::canPlayHaptic = false;

}  // namespace carpool
