#pragma once
// The grid path search written out step by step, on plain copies of the nodes: a map from
// grid position to node, a queue whose membership is tested by scanning it, and the car's
// choice of one query per exit column. The game's searches keep faster collections and
// must give the same answers; this is what they are compared with.

#include <glm/glm.hpp>

#include <algorithm>
#include <deque>
#include <map>
#include <utility>
#include <vector>

namespace carpool::testing {

class PathSearchModel {
  public:
    // The board as the search reads it: every path node's grid position in list order,
    // whether the cell under it is empty, and per exit column the node a query there ends
    // on (-1: none, so the column is passed over).
    struct Board {
        std::vector<glm::ivec2> nodes;
        std::vector<bool> onEmptyCell;
        std::vector<int> exits;
    };

    // The map from grid position to node: the first node of a position keeps it. It
    // depends only on where the nodes are, so it is built once for all the queries.
    explicit PathSearchModel(Board board) : board_(std::move(board)) {
        for (std::size_t i = 0; i < board_.nodes.size(); ++i)
            grid_.try_emplace({board_.nodes[i].x, board_.nodes[i].y}, static_cast<int>(i));
    }

    // One query: the chain of grid positions from node `start` to node `end`.
    std::vector<glm::ivec2> query(int start, int end) {
        reset();
        const glm::ivec2 dirs[] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
        queue_.push_back(start);
        bool running = true;
        while (!queue_.empty() && running) {
            const int centre = queue_.front();
            queue_.pop_front();
            if (centre == end) running = false;
            if (running) {
                for (glm::ivec2 d : dirs) {
                    const glm::ivec2 p = at(centre).pos + d;
                    auto found = grid_.find({p.x, p.y});
                    if (found == grid_.end()) continue;
                    Node& n = at(found->second);
                    if (n.explored ||
                        std::find(queue_.begin(), queue_.end(), found->second) != queue_.end() ||
                        !n.walkable)
                        continue;
                    queue_.push_back(found->second);
                    n.from = centre;
                }
            }
            at(centre).explored = true;
        }
        const bool sameRow = at(start).pos.y == at(end).pos.y;
        if (at(end).walkable) {
            add(end);
            for (int w = at(end).from; w != start && w != -1; w = at(w).from) add(w);
            if (!sameRow) add(start);
            std::reverse(path_.begin(), path_.end());
        } else if (sameRow) {
            add(start);
        }
        if (path_.size() == 1 && !(path_[0] == start && path_[0] == end)) path_.clear();
        for (std::size_t i = 1; i < path_.size(); ++i) {
            if (glm::distance(glm::vec2(at(path_[i - 1]).pos), glm::vec2(at(path_[i]).pos)) >
                1.0f) {
                path_.clear();
                break;
            }
        }
        std::vector<glm::ivec2> out;
        for (int i : path_) out.push_back(at(i).pos);
        return out;
    }

    // The car's path out from node `start`: one query per exit column from the left,
    // replacing the best so far when it is empty, or when the answer is shorter and at
    // least as long as the rows between start and end.
    std::vector<glm::ivec2> pathOut(int start) {
        std::vector<glm::ivec2> best;
        for (int end : board_.exits) {
            if (end < 0) continue;
            std::vector<glm::ivec2> candidate = query(start, end);
            const float rows = static_cast<float>(board_.nodes[static_cast<std::size_t>(end)].y -
                                                  board_.nodes[static_cast<std::size_t>(start)].y);
            if (best.empty() || (candidate.size() < best.size() &&
                                 rows <= static_cast<float>(candidate.size()) - 1.0f))
                best = std::move(candidate);
        }
        return best;
    }

  private:
    struct Node {
        glm::ivec2 pos;
        bool walkable = true;
        bool explored = false;
        int from = -1;
    };

    // Every node reset, then only those on empty cells left walkable.
    void reset() {
        nodes_.clear();
        queue_.clear();
        path_.clear();
        for (std::size_t i = 0; i < board_.nodes.size(); ++i) {
            nodes_.push_back({board_.nodes[i]});
            if (!board_.onEmptyCell[i]) nodes_.back().walkable = false;
        }
    }
    Node& at(int i) { return nodes_[static_cast<std::size_t>(i)]; }
    void add(int i) {
        path_.push_back(i);
        at(i).walkable = false;
    }

    Board board_;
    std::vector<Node> nodes_;
    std::map<std::pair<int, int>, int> grid_;
    std::deque<int> queue_;
    std::vector<int> path_;
};

}  // namespace carpool::testing
