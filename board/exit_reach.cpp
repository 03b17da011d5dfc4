#include "board/exit_reach.hpp"

#include <algorithm>
#include <array>

namespace carpool {

namespace {

struct Step {
    int dx;
    int dy;
};
// Up (towards the exit row), right, down, left: the order decides between equal chains.
constexpr std::array<Step, 4> kSteps{{{0, 1}, {1, 0}, {0, -1}, {-1, 0}}};

// A grid with cells, width * height of them.
bool hasCells(const PathGrid& grid) {
    return grid.width > 0 && grid.height > 0 &&
           grid.cells.size() ==
               static_cast<std::size_t>(grid.width) * static_cast<std::size_t>(grid.height);
}

bool inside(int width, int height, int x, int y) {
    return x >= 0 && y >= 0 && x < width && y < height;
}

}  // namespace

void ExitReach::findReach(const PathGrid& grid) {
    const bool usable = hasCells(grid);
    width_ = usable ? grid.width : 0;
    height_ = usable ? grid.height : 0;
    const std::size_t cells = usable ? grid.cells.size() : 0;
    reached_.assign(cells, 0);
    leaves_.assign(cells, 0);
    if (!usable) return;
    const int w = width_;
    const int h = height_;

    // Every open exit cell starts the search; which one reaches a cell first does not
    // matter, only that one does.
    queue_.clear();
    for (int i = (h - 1) * w; i < h * w; ++i) {
        if (grid.cells[static_cast<std::size_t>(i)] != PathCell::Open) continue;
        reached_[static_cast<std::size_t>(i)] = 1;
        queue_.push_back(i);
    }
    for (std::size_t head = 0; head < queue_.size(); ++head) {
        const int cx = queue_[head] % w;
        const int cy = queue_[head] / w;
        for (const Step s : kSteps) {
            if (!inside(w, h, cx + s.dx, cy + s.dy)) continue;
            const auto n = static_cast<std::size_t>((cy + s.dy) * w + cx + s.dx);
            if (grid.cells[n] != PathCell::Open || reached_[n]) continue;
            reached_[n] = 1;
            queue_.push_back(static_cast<int>(n));
        }
    }

    // A car leaves from its own cell whatever that cell holds, so what counts is a
    // reached neighbour; on the exit row its own cell is the way out.
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const auto i = static_cast<std::size_t>(y * w + x);
            if (grid.cells[i] == PathCell::Hole) continue;
            bool out = y == h - 1;
            for (const Step s : kSteps) {
                if (out) break;
                out = inside(w, h, x + s.dx, y + s.dy) &&
                      reached_[static_cast<std::size_t>((y + s.dy) * w + x + s.dx)];
            }
            leaves_[i] = out ? 1 : 0;
        }
    }
}

bool ExitReach::canLeave(int x, int y) const {
    return inside(width_, height_, x, y) && leaves_[static_cast<std::size_t>(y * width_ + x)];
}

std::span<const int> ExitReach::findPath(const PathGrid& grid, int x, int y) {
    path_.clear();
    const int w = grid.width;
    const int h = grid.height;
    if (!hasCells(grid) || !inside(w, h, x, y)) return {};
    const int start = y * w + x;
    if (grid.cells[static_cast<std::size_t>(start)] == PathCell::Hole) return {};
    if (y == h - 1) {
        path_.push_back(start);
        return path_;
    }

    const std::size_t cells = grid.cells.size();
    if (seenIn_.size() != cells) {
        seenIn_.assign(cells, 0);
        from_.resize(cells);
        steps_.resize(cells);
        query_ = 0;
    }
    if (++query_ == 0) {  // the marks wrapped round: clear them once
        std::fill(seenIn_.begin(), seenIn_.end(), 0);
        query_ = 1;
    }

    // Breadth first from the car, each cell taking the first cell that sees it as the one
    // it came from. The first exit cell seen is a nearest one; the search goes on until
    // every cell one step short of that distance is expanded, keeping the lowest column.
    queue_.clear();
    queue_.push_back(start);
    seenIn_[static_cast<std::size_t>(start)] = query_;
    steps_[static_cast<std::size_t>(start)] = 0;
    int exit = -1;
    for (std::size_t head = 0; head < queue_.size(); ++head) {
        const int c = queue_[head];
        const int here = steps_[static_cast<std::size_t>(c)];
        if (exit >= 0 && here >= steps_[static_cast<std::size_t>(exit)]) break;
        const int cx = c % w;
        const int cy = c / w;
        for (const Step s : kSteps) {
            const int nx = cx + s.dx;
            const int ny = cy + s.dy;
            if (!inside(w, h, nx, ny)) continue;
            const auto n = static_cast<std::size_t>(ny * w + nx);
            if (grid.cells[n] != PathCell::Open || seenIn_[n] == query_) continue;
            seenIn_[n] = query_;
            from_[n] = c;
            steps_[n] = here + 1;
            queue_.push_back(static_cast<int>(n));
            if (ny == h - 1 && (exit < 0 || nx < exit % w)) exit = static_cast<int>(n);
        }
    }
    if (exit < 0) return {};
    for (int c = exit; c != start; c = from_[static_cast<std::size_t>(c)]) path_.push_back(c);
    path_.push_back(start);
    std::reverse(path_.begin(), path_.end());
    return path_;
}

}  // namespace carpool
