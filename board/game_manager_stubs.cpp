// Temporary empty bodies so the board links before the cars code defines these; the
// cars code replaces this file with the real operations.

#include "board/game_manager.hpp"

namespace carpool {

void GameManager::CheckTubes() {}
void GameManager::CheckClickableObjectsCanFindPath() {}
std::vector<glm::vec3> GameManager::GetMoves(platform::GameObject*, const std::vector<Waypoint*>&,
                                             const std::vector<platform::GameObject*>&) {
    return {};
}
float GameManager::CalculateTotalDistance(const std::vector<glm::vec3>&) {
    return 0.0f;
}

}  // namespace carpool
