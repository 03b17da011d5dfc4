/*
 * Bounds-checked pixel access over one row-major vector, whose length the constructor keeps equal
 * to width times height.
 */
#include "platform/image/pixel_image.hpp"

#include <algorithm>

namespace platform {

PixelImage::PixelImage(int width, int height, glm::vec4 fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)) {
    // A 0 x 5 image becomes 0 x 0, so all empty images compare equal.
    if (width_ == 0 || height_ == 0) {
        width_ = height_ = 0;
    }
    pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fill);
}

glm::vec4 PixelImage::pixel(int x, int y) const {
    if (!contains(x, y)) {
        return glm::vec4(0.0f);
    }
    return pixels_[index(x, y)];
}

void PixelImage::setPixel(int x, int y, glm::vec4 color) {
    if (contains(x, y)) {
        pixels_[index(x, y)] = color;
    }
}

}  // namespace platform
