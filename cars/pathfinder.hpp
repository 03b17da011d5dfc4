#pragma once
// Breadth-first search over the bottom grid's waypoints, stepping only onto empty cells:
// the chain of cells from a car's cell to one exit-row cell.

#include <array>
#include <deque>
#include <map>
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
    struct GridPosLess {
        bool operator()(const glm::ivec2& a, const glm::ivec2& b) const {
            return a.x != b.x ? a.x < b.x : a.y < b.y;
        }
    };

    void CalculatePath();
    void LoadBlocks();
    void BreadthFirstSearch();
    void HaltIfEndFound();
    void ExploreNeighbours();
    void QueueNewNeighbours(glm::ivec2 neighbourCoordinates);
    void CreatePath();
    void SetAsPath(Waypoint* waypoint);
    void CheckPath();

    Waypoint* startWaypoint = nullptr;
    Waypoint* endWaypoint = nullptr;
    std::map<glm::ivec2, Waypoint*, GridPosLess> grid;
    std::deque<Waypoint*> queue;
    bool isRunning = true;
    Waypoint* searchCenter = nullptr;
    std::vector<Waypoint*> path;
    // Up (towards the exit row), right, down, left: the order decides ties.
    std::array<glm::ivec2, 4> directions{glm::ivec2{0, 1}, glm::ivec2{1, 0}, glm::ivec2{0, -1},
                                         glm::ivec2{-1, 0}};
};

}  // namespace carpool
