#pragma once
// An image held in memory as RGBA float pixels (each channel 0 to 1), addressed with
// row 0 at the bottom of the picture, as level images are read.

#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

namespace platform {

// Named PixelImage because `platform::Image` is the UI image component.
class PixelImage {
  public:
    PixelImage() = default;
    // A width x height image filled with one colour (transparent black by default).
    PixelImage(int width, int height, glm::vec4 fill = glm::vec4(0.0f));

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return pixels_.empty(); }

    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    // The pixel in column x from the left edge and row y from the bottom edge. Outside the
    // image it is transparent black, so a read past the edge is a blank pixel, never a fault.
    glm::vec4 pixel(int x, int y) const;
    // Writes are ignored outside the image.
    void setPixel(int x, int y, glm::vec4 color);

    // Pixels row by row from the bottom row up, left to right within a row.
    const std::vector<glm::vec4>& pixels() const { return pixels_; }

    friend bool operator==(const PixelImage&, const PixelImage&) = default;

  private:
    std::size_t index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
               static_cast<std::size_t>(x);
    }

    int width_ = 0;
    int height_ = 0;
    std::vector<glm::vec4> pixels_;
};

}  // namespace platform
