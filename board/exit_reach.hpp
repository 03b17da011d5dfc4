#pragma once
// The bottom grid's way out, over plain cells and without the scene: which cells a car
// could leave from, found by one search from the exit row over the whole grid, and the
// path one car drives out. Both answer as the cars' search with one query per exit cell
// (Pathfinder::GetPathByColumns) does, so the game and a rules model can share them.

#include <cstdint>
#include <span>
#include <vector>

namespace carpool {

// One bottom-grid cell as a path search sees it.
enum class PathCell : std::uint8_t {
    Hole,   // no path node: never entered, never an end, no car starts there
    Open,   // an empty cell: cars drive through it
    Taken,  // a car, a block or a tube: nothing drives through it
};

// The cells row by row, [y * width + x]; row height - 1 is the exit row, the one that
// faces the road. A grid whose cell count is not width * height has no cells at all.
struct PathGrid {
    int width = 0;
    int height = 0;
    std::span<const PathCell> cells;
};

// Keeps its working lists between calls, so a search allocates only when the grid grows.
class ExitReach {
  public:
    // One breadth-first search from every open exit-row cell over the open cells; from
    // then on canLeave answers for this grid.
    void findReach(const PathGrid& grid);
    // A car standing on (x, y) has a path out: it stands on the exit row, or next to an
    // open cell the search reached. The car's own cell may hold it or be empty (a car
    // that has left searches from the cell it left). False outside the grid or on a hole.
    bool canLeave(int x, int y) const;

    // The path a car on (x, y) drives out, as cell indices [y * width + x] from its own
    // cell to an exit cell; empty when there is none. On the exit row it is the car's own
    // cell alone. Otherwise it is the shortest chain of open cells to the exit row, the
    // lowest exit column among equally short ones, and between equally short chains to
    // that cell the one a breadth-first search from the car finds looking up (towards
    // the exit row), right, down, left. The span stays valid until the next call.
    std::span<const int> findPath(const PathGrid& grid, int x, int y);

  private:
    // The grid of the last reach search, and per cell of it: an open cell the search got
    // to; a car there can leave.
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> reached_;
    std::vector<std::uint8_t> leaves_;
    // Per cell for the path search: the query that last saw it, the cell it was seen
    // from and its steps from the car.
    std::vector<std::uint32_t> seenIn_;
    std::vector<int> from_;
    std::vector<int> steps_;
    std::uint32_t query_ = 0;
    std::vector<int> queue_;
    std::vector<int> path_;
};

}  // namespace carpool
