#pragma once
// A fixed-size two-dimensional array indexed [x, y]: x the column, y the row.

#include <cstddef>
#include <vector>

namespace carpool {

template <class T>
class FieldGrid {
  public:
    FieldGrid() = default;
    FieldGrid(int width, int height)
        : width_(width),
          height_(height),
          cells_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {}

    // Lengths of the two dimensions: columns, then rows.
    int width() const { return width_; }
    int height() const { return height_; }
    int getLength(int dimension) const { return dimension == 0 ? width_ : height_; }
    bool empty() const { return cells_.empty(); }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    T& operator()(int x, int y) { return cells_[index(x, y)]; }
    const T& operator()(int x, int y) const { return cells_[index(x, y)]; }

  private:
    std::size_t index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
               static_cast<std::size_t>(x);
    }

    int width_ = 0;
    int height_ = 0;
    std::vector<T> cells_;
};

}  // namespace carpool
