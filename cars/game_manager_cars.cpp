// The controller's operations that belong to the cars: letting tubes look at their
// mouths, refreshing every car's clickable state from one search, and the move helpers
// that turn scene objects into point lists and point lists into distances.

#include <glm/glm.hpp>

#include "board/game_manager.hpp"
#include "cars/clickable_object.hpp"
#include "cars/pathfinder.hpp"
#include "cars/waypoint.hpp"
#include "platform/core/game_object.hpp"

namespace carpool {

void GameManager::CheckTubes() {
    // By index: a release adds nothing to the list, but the loop must not hold an
    // iterator across calls into the cars.
    for (std::size_t i = 0; i < clickables.size(); ++i) {
        if (clickables[i]) clickables[i]->CheckTube();
    }
}

void GameManager::CheckClickableObjectsCanFindPath() {
    // One search from the exit row answers for every car.
    Pathfinder* finder = Pathfinder::Instance;
    if (finder) finder->FindExitReach();
    for (std::size_t i = 0; i < clickables.size(); ++i) {
        ClickableObject* car = clickables[i];
        // The object's own flag: hidden tube cars stay out until they are released.
        if (car && car->gameObject().activeSelf()) car->CanFindPath(finder);
    }
}

std::vector<glm::vec3> GameManager::GetMoves(platform::GameObject* start,
                                             const std::vector<Waypoint*>& list,
                                             const std::vector<platform::GameObject*>& t) {
    std::vector<glm::vec3> positions;
    positions.reserve(list.size() + t.size() + 1);
    if (start) positions.push_back(start->transform.position());
    for (Waypoint* w : list) {
        if (w) positions.push_back(w->transform().position());
    }
    for (platform::GameObject* o : t) {
        if (o) positions.push_back(o->transform.position());
    }
    return positions;
}

float GameManager::CalculateTotalDistance(const std::vector<glm::vec3>& positions) {
    float total = 0.0f;
    for (std::size_t i = 1; i < positions.size(); ++i)
        total += glm::distance(positions[i - 1], positions[i]);
    return total;
}

}  // namespace carpool
