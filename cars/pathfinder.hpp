#pragma once
// Breadth-first search over the bottom grid's waypoints, stepping only onto empty cells:
// the chain of cells from a car's cell to one exit-row cell.

#include <array>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/component.hpp"

namespace carpool {

class Waypoint;

class Pathfinder : public platform::Component {
  public:
    static Pathfinder* Instance;

    // The chain from sp to ep, empty when there is none. The list is this object's own and
    // is refilled by the next query: a caller that keeps it copies it. Every waypoint of
    // GameManager::wayPoints must have been reset just before the call.
    const std::vector<Waypoint*>& GetPath(Waypoint* sp, Waypoint* ep);

  protected:
    void onCreate() override;

  private:
    void CalculatePath();
    void LoadBlocks();
    void BreadthFirstSearch();
    void HaltIfEndFound();
    void ExploreNeighbours();
    void QueueNewNeighbours(glm::ivec2 neighbourCoordinates);
    void CreatePath();
    void SetAsPath(Waypoint* waypoint);
    void CheckPath();
    // Index into grid for a position inside the rectangle, else -1.
    int slot(glm::ivec2 p) const;

    Waypoint* startWaypoint = nullptr;
    Waypoint* endWaypoint = nullptr;
    // Grid position -> waypoint, as a flat array over the bottom grid's rectangle
    // ([y * gridWidth + x]); rebuilt for every query.
    std::vector<Waypoint*> grid;
    int gridWidth = 0;
    int gridHeight = 0;
    // The frontier: entries from queueHead on are still waiting.
    std::vector<Waypoint*> queue;
    std::size_t queueHead = 0;
    // Per grid slot, the query that last queued its waypoint. A waypoint leaves the queue
    // only to be expanded and marked explored at once, so "queued in this query and not
    // explored" is "in the queue", without scanning it.
    std::vector<std::uint32_t> queuedIn;
    std::uint32_t queryCount = 0;
    bool isRunning = true;
    Waypoint* searchCenter = nullptr;
    std::vector<Waypoint*> path;
    // Up (towards the exit row), right, down, left: the order decides ties.
    std::array<glm::ivec2, 4> directions{glm::ivec2{0, 1}, glm::ivec2{1, 0}, glm::ivec2{0, -1},
                                         glm::ivec2{-1, 0}};
};

}  // namespace carpool
