#pragma once
// Breadth-first search over the bottom grid's waypoints, stepping only onto empty cells:
// the chain of cells from a car's cell to one exit-row cell, and a car's way out over all
// exit cells, either by one such query per exit cell or by one search over the whole board.

#include <array>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "board/exit_reach.hpp"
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

    // The path out of a car starting on `start`: one GetPath query per exit cell from the
    // left (every waypoint reset before each), the shortest answer kept, the lowest column
    // on ties. Empty when there is none.
    std::vector<Waypoint*> GetPathByColumns(Waypoint* start);

    // The same answers from one search over the whole board (cars/pathfinder_exits.cpp).
    // FindExitReach reads the board and searches once from the exit row; CanLeave then
    // tells for any car whether GetPathByColumns would find a path, until a cell changes.
    void FindExitReach();
    bool CanLeave(Waypoint* start);
    // The path of GetPathByColumns, found by one search from the car.
    std::vector<Waypoint*> GetExitPath(Waypoint* start);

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
    // Reads the board into exitCells and exitNodes.
    void LoadExitBoard();
    // The start's cell when the one-search answers hold for it, else -1.
    int ExitCellOf(const Waypoint* start) const;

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

    // The board as the one search reads it: per cell [y * width + x] its kind and its
    // waypoint. The answers are those of the query per exit cell only while every
    // waypoint sits on a cell of its own, at whole coordinates, and every exit cell's
    // record names the waypoint there (exitBoardRegular); otherwise the queries run.
    std::vector<PathCell> exitCells;
    std::vector<Waypoint*> exitNodes;
    PathGrid exitGrid;
    bool exitBoardRegular = false;
    ExitReach exitReach;
};

}  // namespace carpool
