/*
 * Finds the chain of neighbouring empty cells that leads a car to the exit row. GetPath clears its
 * own state, rebuilds the cell map from the board, searches breadth first until the end is
 * reached, then follows the exploredFrom links back and rejects a chain with a gap. The search
 * writes its marks into the waypoints themselves, so they must be reset between queries;
 * GetPathByColumns does this for each exit cell it tries and keeps the shortest usable answer.
 */
#include "cars/pathfinder.hpp"

#include <algorithm>
#include <string>

#include "board/game_manager.hpp"
#include "cars/waypoint.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"

namespace carpool {

Pathfinder* Pathfinder::Instance = nullptr;

void Pathfinder::onCreate() {
    registerSingleton(Instance);
}

const std::vector<Waypoint*>& Pathfinder::GetPath(Waypoint* sp, Waypoint* ep) {
    // ResetEverything
    isRunning = true;
    path.clear();
    queue.clear();
    queueHead = 0;
    grid.clear();
    // A new number outdates the marks in queuedIn at once, so that array needs no clearing between
    // queries; its initial 0 does not match the first query, which is number 1.
    ++queryCount;
    startWaypoint = nullptr;
    endWaypoint = nullptr;
    searchCenter = nullptr;

    startWaypoint = sp;
    endWaypoint = ep;
    // Without both ends there is nothing to search (a hole has no waypoint).
    if (!startWaypoint || !endWaypoint) return path;
    CalculatePath();
    CheckPath();
    return path;
}

std::vector<Waypoint*> Pathfinder::GetPathByColumns(Waypoint* start) {
    std::vector<Waypoint*> best;
    GameManager* gm = GameManager::instance;
    if (!gm || !start) return best;
    const int width = gm->field_bottom.getLength(0);
    const int height = gm->field_bottom.getLength(1);
    for (int i = 0; i < width; ++i) {
        // A query leaves blocked cells and its own path unwalkable, and GetPath does not undo
        // that: without the reset, the next column would find cells closed by the previous one.
        for (Waypoint* w : gm->wayPoints) {
            if (w) w->ResetWaypoint();
        }
        GameManager::Field* endCell = gm->field_bottom(i, height - 1);
        // A hole on the exit row has no path node: nothing leads out through it.
        if (!endCell || !endCell->waypoint) continue;
        Waypoint* end = endCell->waypoint;
        std::vector<Waypoint*> candidate = GetPath(start, end);
        const float rows = end->pos.y - start->pos.y;
        // An empty candidate is the shortest of all, so length alone would let it win: with the
        // start 3 rows below the exit, size 0 fails 3 <= -1, while 4 cells pass 3 <= 3. The strict
        // size comparison keeps the earlier column on ties.
        if (best.empty() || (candidate.size() < best.size() &&
                             rows <= static_cast<float>(candidate.size()) - 1.0f)) {
            best = std::move(candidate);
        }
    }
    return best;
}

void Pathfinder::CalculatePath() {
    LoadBlocks();
    BreadthFirstSearch();
    CreatePath();
}

int Pathfinder::slot(glm::ivec2 p) const {
    if (p.x < 0 || p.y < 0 || p.x >= gridWidth || p.y >= gridHeight) return -1;
    // Row by row: in a grid 5 wide, (2, 3) gives 3 * 5 + 2 = 17.
    return p.y * gridWidth + p.x;
}

void Pathfinder::LoadBlocks() {
    GameManager* gm = GameManager::instance;
    gridWidth = gm ? gm->field_bottom.width() : 0;
    gridHeight = gm ? gm->field_bottom.height() : 0;
    const auto cells = static_cast<std::size_t>(gridWidth) * static_cast<std::size_t>(gridHeight);
    grid.assign(cells, nullptr);
    if (queuedIn.size() != cells) queuedIn.assign(cells, 0);
    if (!gm) return;
    for (Waypoint* w : gm->wayPoints) {
        if (!w) continue;
        const glm::ivec2 p = w->GetGridPos();
        // Only empty cells can be driven through; a cell outside the grid has no kind.
        GameManager::Field* cell =
            gm->field_bottom.contains(p.x, p.y) ? gm->field_bottom(p.x, p.y) : nullptr;
        if (!cell || cell->mechanicType != MechanicType::EMPTY) w->isWalkable = false;
        // A node outside the grid's rectangle has no cell: no search can step onto it.
        const int i = slot(p);
        if (i < 0) continue;
        if (grid[static_cast<std::size_t>(i)]) {
            platform::log::warning("Skipping overlapping block " + w->gameObject().name());
        } else {
            grid[static_cast<std::size_t>(i)] = w;
        }
    }
}

void Pathfinder::BreadthFirstSearch() {
    // The start is queued without the walkable test its neighbours must pass, so a search can
    // begin on a cell that is not empty itself.
    queue.push_back(startWaypoint);
    // The mark stands for the map's node of that cell, which a start skipped as
    // overlapping is not.
    const int startSlot = slot(startWaypoint->GetGridPos());
    if (startSlot >= 0 && grid[static_cast<std::size_t>(startSlot)] == startWaypoint)
        queuedIn[static_cast<std::size_t>(startSlot)] = queryCount;
    while (queueHead < queue.size() && isRunning) {
        searchCenter = queue[queueHead++];
        HaltIfEndFound();
        ExploreNeighbours();
        searchCenter->isExplored = true;
    }
}

void Pathfinder::HaltIfEndFound() {
    if (searchCenter == endWaypoint) isRunning = false;
}

void Pathfinder::ExploreNeighbours() {
    if (!isRunning) return;
    const glm::ivec2 here = searchCenter->GetGridPos();
    for (const glm::ivec2& offset : directions) {
        const glm::ivec2 neighbour = here + offset;
        const int i = slot(neighbour);
        if (i >= 0 && grid[static_cast<std::size_t>(i)]) QueueNewNeighbours(neighbour);
    }
}

void Pathfinder::QueueNewNeighbours(glm::ivec2 neighbourCoordinates) {
    const auto i = static_cast<std::size_t>(slot(neighbourCoordinates));
    Waypoint* n = grid[i];
    if (n->isExplored || !n->isWalkable) return;
    if (queuedIn[i] == queryCount) return;  // already in the queue
    queuedIn[i] = queryCount;
    queue.push_back(n);
    n->exploredFrom = searchCenter;
}

void Pathfinder::CreatePath() {
    const bool sameRow = startWaypoint->pos.y == endWaypoint->pos.y;
    if (endWaypoint->isWalkable) {
        SetAsPath(endWaypoint);
        // If the end was not reached, this link is null and the path holds just start and end:
        // from (0, 0) to (2, 3) they lie about 3.6 apart, so CheckPath drops the pair.
        Waypoint* w = endWaypoint->exploredFrom;
        while (w != startWaypoint && w != nullptr) {
            SetAsPath(w);
            w = w->exploredFrom;
        }
        if (!sameRow) SetAsPath(startWaypoint);
        std::reverse(path.begin(), path.end());
    } else if (sameRow) {
        SetAsPath(startWaypoint);
    }
}

void Pathfinder::SetAsPath(Waypoint* waypoint) {
    path.push_back(waypoint);
    waypoint->isWalkable = false;
}

void Pathfinder::CheckPath() {
    // One cell is an answer only where start and end are the same, as for a car already on the
    // exit row.
    if (path.size() == 1 && !(path[0] == startWaypoint && path[0] == endWaypoint)) {
        path.clear();
        return;
    }
    for (std::size_t i = 1; i < path.size(); ++i) {
        if (glm::distance(path[i - 1]->pos, path[i]->pos) > 1.0f) {
            path.clear();
            return;
        }
    }
}

}  // namespace carpool
