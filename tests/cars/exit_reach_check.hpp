#pragma once
// Boards written in the tests' notation (support/board_layout.hpp) as the grid's way-out
// search (board/exit_reach.hpp) and the step-by-step model read them, and the check that
// both give every car the same answer and the same path.

#include <algorithm>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "board/exit_reach.hpp"
#include "cars/path_search_model.hpp"
#include "support/board_layout.hpp"

namespace carpool::testing {

struct NotatedGrid {
    std::vector<std::string> rows;
    int width = 0;
    int height = 0;
    std::vector<PathCell> cells;  // [y * width + x]
    PathSearchModel::Board model;
    std::vector<int> nodeOfCell;  // the model's node of each cell, -1 for a hole

    PathGrid grid() const { return {width, height, cells}; }
};

// How random boards are dealt: their sides, the share of empty cells and of holes (the
// rest are cars, blocks and tubes in equal parts), how many, and for boards played in the
// scene the taps on each.
struct BoardDeal {
    int width;
    int height;
    double open;
    double holes;
    int boards;
    int taps = 10;
};

inline void PrintTo(const BoardDeal& d, std::ostream* out) {
    *out << d.width << " x " << d.height << ", open " << d.open << ", holes " << d.holes;
}

inline std::string dealName(const BoardDeal& d) {
    return std::to_string(d.width) + "x" + std::to_string(d.height) + "Open" +
           std::to_string(static_cast<int>(d.open * 100)) + "Holes" +
           std::to_string(static_cast<int>(d.holes * 100));
}

// Rows in the notation, the exit row first; holes there only with `exitRowHoles` (a
// level may not have one, the search over plain cells copes).
inline std::vector<std::string> dealRows(const BoardDeal& d, std::mt19937& random,
                                         bool exitRowHoles) {
    std::uniform_real_distribution<double> share(0.0, 1.0);
    const char taken[] = {'R', 'B', 'Y', '#', 'T'};
    std::vector<std::string> rows(static_cast<std::size_t>(d.height));
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (int x = 0; x < d.width; ++x) {
            const double roll = share(random);
            const bool hole = (r > 0 || exitRowHoles) && roll >= d.open && roll < d.open + d.holes;
            rows[r] += roll < d.open ? '.' : hole ? ' ' : taken[random() % 5];
        }
    }
    return rows;
}

// Read through the notation's own reader: a cell without kind and colour is a hole (it
// gets no path node), an empty cell is open, anything else is taken.
inline NotatedGrid notatedGrid(std::vector<std::string> rows) {
    NotatedGrid g;
    g.rows = std::move(rows);
    BoardLayout layout;
    layout.rows = g.rows;
    const auto level = levelFromLayout(layout);
    for (const auto& f : level->field_bottom) {
        g.width = std::max(g.width, f.x + 1);
        g.height = std::max(g.height, f.y + 1);
    }
    const auto cells = static_cast<std::size_t>(g.width) * static_cast<std::size_t>(g.height);
    g.cells.assign(cells, PathCell::Hole);
    g.nodeOfCell.assign(cells, -1);
    for (const auto& f : level->field_bottom) {
        const auto i = static_cast<std::size_t>(f.y * g.width + f.x);
        if (f.fieldMechanicType == MechanicType::Null && f.fieldColorType == ColorType::Null)
            continue;
        const bool empty = f.fieldMechanicType == MechanicType::EMPTY;
        g.cells[i] = empty ? PathCell::Open : PathCell::Taken;
        g.nodeOfCell[i] = static_cast<int>(g.model.nodes.size());
        g.model.nodes.push_back({f.x, f.y});
        g.model.onEmptyCell.push_back(empty);
    }
    for (int x = 0; x < g.width; ++x)
        g.model.exits.push_back(
            g.nodeOfCell[static_cast<std::size_t>((g.height - 1) * g.width + x)]);
    return g;
}

// The rows as a test writes them, one per line, the exit row first.
inline std::string boardText(const std::vector<std::string>& rows) {
    std::ostringstream out;
    for (const std::string& row : rows) out << "\n    \"" << row << "\",";
    return out.str();
}

inline std::string cellsText(const std::vector<glm::ivec2>& cells) {
    std::ostringstream out;
    for (glm::ivec2 c : cells) out << " (" << c.x << ", " << c.y << ")";
    return cells.empty() ? std::string(" none") : out.str();
}

// The first cell holding a path node whose answers differ, told with the board;
// empty when every cell agrees. `fast` has run findReach over this grid.
inline std::string firstDisagreement(const NotatedGrid& g, ExitReach& fast) {
    PathSearchModel model(g.model);
    for (int y = 0; y < g.height; ++y) {
        for (int x = 0; x < g.width; ++x) {
            const int node = g.nodeOfCell[static_cast<std::size_t>(y * g.width + x)];
            if (node < 0) continue;
            const std::vector<glm::ivec2> expected = model.pathOut(node);
            std::vector<glm::ivec2> got;
            for (int i : fast.findPath(g.grid(), x, y)) got.push_back({i % g.width, i / g.width});
            const bool leaves = fast.canLeave(x, y);
            if (got == expected && leaves == !expected.empty()) continue;
            std::ostringstream out;
            out << boardText(g.rows) << "\ncar at (" << x << ", " << y
                << "): path of the queries per exit cell" << cellsText(expected) << ", fast path"
                << cellsText(got) << ", fast says it " << (leaves ? "can" : "cannot") << " leave";
            return out.str();
        }
    }
    return {};
}

}  // namespace carpool::testing
