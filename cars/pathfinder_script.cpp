/*
 * List helpers that keep no state: they compare cells by address and hand back pointers to the
 * board's own cells, so the result of GetNeighbours can go straight into GetEmpty.
 */
#include "cars/pathfinder_script.hpp"

#include <algorithm>
#include <array>

namespace carpool {

bool PathfinderScript::Contains(const std::vector<GameManager::Field*>& list,
                                const GameManager::Field* field) {
    return std::find(list.begin(), list.end(), field) != list.end();
}

std::vector<GameManager::Field*> PathfinderScript::GetNeighbours(GameManager& gm,
                                                                 const GameManager::Field& field) {
    static constexpr std::array<std::array<int, 2>, 4> kOffsets{{{0, 1}, {1, 0}, {0, -1}, {-1, 0}}};
    std::vector<GameManager::Field*> out;
    for (const auto& o : kOffsets) {
        const int x = field.x + o[0];
        const int y = field.y + o[1];
        // The bounds test comes before the lookup: for the cell (0, 0), the steps down and left
        // give -1 and are dropped here, while a hole inside the grid is dropped by the null test
        // below.
        if (!gm.field_bottom.contains(x, y)) continue;
        if (GameManager::Field* cell = gm.field_bottom(x, y)) out.push_back(cell);
    }
    return out;
}

std::vector<GameManager::Field*> PathfinderScript::GetEmpty(
    const std::vector<GameManager::Field*>& list) {
    std::vector<GameManager::Field*> out;
    for (GameManager::Field* f : list) {
        if (f && f->mechanicType == MechanicType::EMPTY) out.push_back(f);
    }
    return out;
}

}  // namespace carpool
