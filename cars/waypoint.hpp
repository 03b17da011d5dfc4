#pragma once
// The path-search node of one bottom-grid cell: it sits on the cell's ground tile and
// holds the marks of the last search (Pathfinder) that ran over the grid.

#include <glm/glm.hpp>

#include "platform/core/component.hpp"

namespace carpool {

class Waypoint : public platform::Component {
  public:
    bool isExplored = false;
    Waypoint* exploredFrom = nullptr;
    bool isWalkable = true;
    // Grid coordinates (column, row) as whole-number floats.
    glm::vec2 pos{0.0f};

    // pos truncated toward zero.
    glm::ivec2 GetGridPos() const;
    // Clears the marks of a previous search.
    void ResetWaypoint();
};

}  // namespace carpool
