#pragma once
// A stand-alone A* search over a fixed 20 × 20 grid of one-unit cells laid on the scene
// around the component, with cells blocked by colliders of chosen layers. Nothing in the
// game flow calls it: when a scene holds one, it searches once between two marker objects
// before its first frame and logs the length of the path found.

#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/component.hpp"

namespace platform {
class GameObject;
}

namespace carpool {

class ClickableObject;

class AStar : public platform::Component {
  public:
    static constexpr int kGridSize = 20;
    static constexpr float kNodeRadius = 0.5f;

    class Node {
      public:
        Node(bool walkable, glm::vec3 worldPosition, int gridX, int gridY)
            : walkable(walkable), worldPosition(worldPosition), gridX(gridX), gridY(gridY) {}

        bool walkable;
        glm::vec3 worldPosition;
        int gridX;
        int gridY;
        int gCost = 0;
        int hCost = 0;
        Node* parent = nullptr;

        int fCost() const { return gCost + hCost; }
    };

    platform::GameObject* startNode = nullptr;
    platform::GameObject* goalNode = nullptr;
    // Collider layers (bit per layer) that block a cell.
    unsigned obstacleMask = 0;
    std::vector<Node*> pathFinded;
    ClickableObject* obj = nullptr;  // not used

    void CreateGrid();
    // The nodes from the one after the start to the target, or none when the target
    // cannot be reached. Needs CreateGrid first.
    std::optional<std::vector<Node*>> FindPath(glm::vec3 startPos, glm::vec3 targetPos);
    // The cell of a world point, for a grid centred on the world origin; points outside
    // map to the nearest edge cell.
    Node* NodeFromWorldPoint(glm::vec3 worldPosition);
    std::vector<Node*> GetNeighbors(const Node& node);
    static int GetDistance(const Node& nodeA, const Node& nodeB);
    std::vector<Node*> RetracePath(Node* startNode, Node* endNode);

    bool hasGrid() const { return !grid.empty(); }
    Node& at(int x, int y) { return grid[static_cast<std::size_t>(x * kGridSize + y)]; }

  protected:
    void onStart() override;

  private:
    std::vector<Node> grid;  // [x * kGridSize + y]
};

}  // namespace carpool
