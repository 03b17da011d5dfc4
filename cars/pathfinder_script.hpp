#pragma once
// Small list helpers over bottom-grid cells. No part of the game flow calls them; they
// are kept for tools and experiments over the grid.

#include <vector>

#include "board/game_manager.hpp"
#include "platform/core/component.hpp"

namespace carpool {

class ClickableObject;

class PathfinderScript : public platform::Component {
  public:
    // A step from one cell to a neighbouring one.
    class Move {
      public:
        GameManager::Field* from = nullptr;
        GameManager::Field* to = nullptr;
    };

    ClickableObject* startN = nullptr;  // not used

    static bool Contains(const std::vector<GameManager::Field*>& list,
                         const GameManager::Field* field);
    // The cells next to a cell that exist in the grid, up, right, down, left.
    static std::vector<GameManager::Field*> GetNeighbours(GameManager& gm,
                                                          const GameManager::Field& field);
    // The empty cells among a list, in list order.
    static std::vector<GameManager::Field*> GetEmpty(const std::vector<GameManager::Field*>& list);
};

}  // namespace carpool
