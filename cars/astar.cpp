/*
 * Builds a grid of nodes once at start, marks those blocked by physics obstacles, and searches it
 * for a path between two markers. World points are turned into nodes, the search links each node
 * to its parent, and the links are walked back to give the path. Paths hold pointers into the
 * grid, so rebuilding the grid invalidates the ones found before.
 */
#include "cars/astar.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <unordered_set>

#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/input/physics.hpp"

namespace carpool {

namespace {

// Nearest integer, halves to the even one.
int roundHalfEven(float v) {
    // 2.5 becomes 2 and 3.5 becomes 4. Negative halves work too: -0.5 floors to -1, whose
    // remainder is not 0, so it goes up to 0.
    const float lower = std::floor(v);
    const float diff = v - lower;
    int r = static_cast<int>(lower);
    if (diff > 0.5f || (diff == 0.5f && (r % 2) != 0)) ++r;
    return r;
}

}  // namespace

void AStar::onStart() {
    if (!startNode || !goalNode) {
        platform::log::warning("AStar: start or goal marker missing");
        return;
    }
    CreateGrid();
    const glm::vec3 from = startNode->transform.position();
    const glm::vec3 to = goalNode->transform.position();
    std::optional<std::vector<Node*>> first = FindPath(from, to);
    if (first)
        platform::log::info(std::to_string(first->size()));
    else
        platform::log::info("AStar: no path");
    // An empty result means either that there is no path or that both markers fall on the same
    // node.
    pathFinded = FindPath(from, to).value_or(std::vector<Node*>{});
}

void AStar::CreateGrid() {
    grid.clear();
    grid.reserve(static_cast<std::size_t>(kGridSize * kGridSize));
    const glm::vec3 corner = transform().position() - glm::vec3(1, 0, 0) * (kGridSize / 2.0f) -
                             glm::vec3(0, 0, 1) * (kGridSize / 2.0f);
    const float diameter = kNodeRadius * 2.0f;
    for (int x = 0; x < kGridSize; ++x) {
        // y runs innermost, so node (x, y) lands at index x * kGridSize + y.
        for (int y = 0; y < kGridSize; ++y) {
            const glm::vec3 centre =
                corner + glm::vec3(1, 0, 0) * (static_cast<float>(x) * diameter + kNodeRadius) +
                glm::vec3(0, 0, 1) * (static_cast<float>(y) * diameter + kNodeRadius);
            // Obstacles are sampled here only; one that moves later goes unnoticed until the grid
            // is built again.
            const bool walkable =
                !platform::checkSphere(engine(), centre, kNodeRadius, obstacleMask);
            grid.emplace_back(walkable, centre, x, y);
        }
    }
}

AStar::Node* AStar::NodeFromWorldPoint(glm::vec3 p) {
    if (grid.empty()) return nullptr;
    const float size = static_cast<float>(kGridSize);
    // Coordinates from -size/2 to size/2 map to 0..1, and points beyond are clamped to the edge
    // nodes. With a size of 10, x = 0 gives 0.5, then 4.5, which rounds to column 4.
    const float fx = std::clamp((p.x + size / 2.0f) / size, 0.0f, 1.0f);
    const float fz = std::clamp((p.z + size / 2.0f) / size, 0.0f, 1.0f);
    const int x = roundHalfEven((size - 1.0f) * fx);
    const int y = roundHalfEven((size - 1.0f) * fz);
    return &at(x, y);
}

std::vector<AStar::Node*> AStar::GetNeighbors(const Node& node) {
    std::vector<Node*> out;
    // Diagonals are included: an inner node has eight neighbours, a corner three.
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            if (dx == 0 && dy == 0) continue;
            const int x = node.gridX + dx;
            const int y = node.gridY + dy;
            if (x >= 0 && x < kGridSize && y >= 0 && y < kGridSize) out.push_back(&at(x, y));
        }
    }
    return out;
}

// Grid steps along both axes are added, so a diagonal move costs 2, the same as two straight ones.
int AStar::GetDistance(const Node& a, const Node& b) {
    return std::abs(a.gridX - b.gridX) + std::abs(a.gridY - b.gridY);
}

std::optional<std::vector<AStar::Node*>> AStar::FindPath(glm::vec3 startPos, glm::vec3 targetPos) {
    Node* start = NodeFromWorldPoint(startPos);
    Node* target = NodeFromWorldPoint(targetPos);
    if (!start || !target) return std::nullopt;
    std::vector<Node*> open{start};
    std::unordered_set<Node*> closed;
    while (!open.empty()) {
        std::size_t best = 0;
        for (std::size_t i = 1; i < open.size(); ++i) {
            const Node& n = *open[i];
            const Node& b = *open[best];
            // Ties on total cost go to the node nearer the target, and full ties to the earlier
            // entry in the list.
            if (n.fCost() < b.fCost() || (n.fCost() == b.fCost() && n.hCost < b.hCost)) best = i;
        }
        Node* current = open[best];
        open.erase(open.begin() + static_cast<std::ptrdiff_t>(best));
        closed.insert(current);
        // When start and target are the same node, this returns an empty path rather than nullopt.
        if (current == target) return RetracePath(start, target);
        for (Node* neighbour : GetNeighbors(*current)) {
            // A blocked target is never entered, so the search runs dry and returns nullopt; the
            // start node itself is not tested.
            if (!neighbour->walkable || closed.count(neighbour) != 0) continue;
            const int cost = current->gCost + GetDistance(*current, *neighbour);
            const bool inOpen = std::find(open.begin(), open.end(), neighbour) != open.end();
            // A node not in the open list is overwritten whatever its old cost, so values left by
            // an earlier search do no harm.
            if (cost < neighbour->gCost || !inOpen) {
                neighbour->gCost = cost;
                neighbour->hCost = GetDistance(*neighbour, *target);
                neighbour->parent = current;
                if (!inOpen) open.push_back(neighbour);
            }
        }
    }
    return std::nullopt;
}

// Follows the parents from the end back, then reverses; the start node is left out and the end
// node is included.
std::vector<AStar::Node*> AStar::RetracePath(Node* startNode, Node* endNode) {
    std::vector<Node*> path;
    // Bounded by the grid's size: parents left from an earlier search can never loop us.
    for (Node* n = endNode; n && n != startNode && path.size() <= grid.size(); n = n->parent)
        path.push_back(n);
    std::reverse(path.begin(), path.end());
    return path;
}

}  // namespace carpool
