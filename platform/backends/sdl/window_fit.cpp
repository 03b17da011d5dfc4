/*
 * Computes one scale for both sides, so the fitted window keeps the design's proportions.
 */
#include "platform/backends/sdl/window_fit.hpp"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

namespace platform {

glm::ivec2 fitWindowToDisplay(glm::ivec2 design, glm::ivec2 usable) {
    if (usable.x <= 0 || usable.y <= 0 || design.x <= 0 || design.y <= 0) return design;
    const float height = static_cast<float>(usable.y) * (1.0f - kWindowFrameAllowance);
    // A 720 x 1280 design on a usable 1920 x 1040 has a height of 956.8 to fill, so the scale is
    // 0.7475 and the window 538 x 956.
    const float scale = std::min({1.0f, static_cast<float>(usable.x) / static_cast<float>(design.x),
                                  height / static_cast<float>(design.y)});
    // Rounded down, so the fitted window never overflows the display by a point.
    const glm::ivec2 fitted(static_cast<int>(std::floor(static_cast<float>(design.x) * scale)),
                            static_cast<int>(std::floor(static_cast<float>(design.y) * scale)));
    // A side rounded down to nothing still gets one point.
    return glm::max(fitted, glm::ivec2(1));
}

}  // namespace platform
