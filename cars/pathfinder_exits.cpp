// A car's way out from one search over the whole board: the scene's board read into plain
// cells for board/exit_reach.hpp, and its answers turned back into waypoints.

#include "board/game_manager.hpp"
#include "cars/pathfinder.hpp"
#include "cars/waypoint.hpp"

namespace carpool {

void Pathfinder::LoadExitBoard() {
    GameManager* gm = GameManager::instance;
    const int width = gm ? gm->field_bottom.width() : 0;
    const int height = gm ? gm->field_bottom.height() : 0;
    const auto cells = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    exitCells.assign(cells, PathCell::Hole);
    exitNodes.assign(cells, nullptr);
    exitGrid = {width, height, exitCells};
    exitBoardRegular = gm != nullptr;
    if (!gm) return;
    for (Waypoint* w : gm->wayPoints) {
        if (!w) continue;
        const glm::ivec2 p = w->GetGridPos();
        const int i = gm->field_bottom.contains(p.x, p.y) ? p.y * width + p.x : -1;
        // Off the grid, off whole coordinates or on a cell that has a waypoint already,
        // a waypoint changes what the queries find (see LoadBlocks and CheckPath).
        if (i < 0 || w->pos != glm::vec2(p) || exitNodes[static_cast<std::size_t>(i)]) {
            exitBoardRegular = false;
            continue;
        }
        exitNodes[static_cast<std::size_t>(i)] = w;
        const GameManager::Field* cell = gm->field_bottom(p.x, p.y);
        // Only empty cells can be driven through; a cell without a waypoint is a hole.
        exitCells[static_cast<std::size_t>(i)] =
            cell && cell->mechanicType == MechanicType::EMPTY ? PathCell::Open : PathCell::Taken;
    }
    // The queries end on the waypoint an exit cell's record names.
    for (int x = 0; x < width; ++x) {
        const GameManager::Field* cell = gm->field_bottom(x, height - 1);
        const Waypoint* end = cell ? cell->waypoint : nullptr;
        if (end != exitNodes[static_cast<std::size_t>((height - 1) * width + x)])
            exitBoardRegular = false;
    }
}

int Pathfinder::ExitCellOf(const Waypoint* start) const {
    if (!exitBoardRegular || !start) return -1;
    const glm::ivec2 p = start->GetGridPos();
    if (p.x < 0 || p.y < 0 || p.x >= exitGrid.width || p.y >= exitGrid.height) return -1;
    const int i = p.y * exitGrid.width + p.x;
    // A car may start from a waypoint that is not the one the board keeps for its cell.
    return exitNodes[static_cast<std::size_t>(i)] == start ? i : -1;
}

void Pathfinder::FindExitReach() {
    LoadExitBoard();
    exitReach.findReach(exitBoardRegular ? exitGrid : PathGrid{});
}

bool Pathfinder::CanLeave(Waypoint* start) {
    const int i = ExitCellOf(start);
    if (i < 0) return !GetPathByColumns(start).empty();
    return exitReach.canLeave(i % exitGrid.width, i / exitGrid.width);
}

std::vector<Waypoint*> Pathfinder::GetExitPath(Waypoint* start) {
    LoadExitBoard();
    const int i = ExitCellOf(start);
    if (i < 0) return GetPathByColumns(start);
    std::vector<Waypoint*> path;
    for (int c : exitReach.findPath(exitGrid, i % exitGrid.width, i / exitGrid.width))
        path.push_back(exitNodes[static_cast<std::size_t>(c)]);
    return path;
}

}  // namespace carpool
