/*
 * Turns a node's position into its cell and makes it unvisited and walkable again.
 */
#include "cars/waypoint.hpp"

namespace carpool {

glm::ivec2 Waypoint::GetGridPos() const {
    return {static_cast<int>(pos.x), static_cast<int>(pos.y)};
}

void Waypoint::ResetWaypoint() {
    exploredFrom = nullptr;
    isExplored = false;
    isWalkable = true;
}

}  // namespace carpool
