// The board build's entry (interim: checks only, until the zone builders land).

#include "board/game_manager.hpp"
#include "platform/core/log.hpp"

namespace carpool {

void GameManager::SpawnLevel() {
    platform::log::error("GameManager: no board: the board build is not in this build yet");
}

}  // namespace carpool
