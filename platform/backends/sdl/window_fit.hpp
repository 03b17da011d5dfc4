#pragma once
// The size the desktop window opens at: the game's portrait design size, scaled down
// (never up) so that the whole window, its title bar included, fits the display.

#include <glm/vec2.hpp>

namespace platform {

// The phone-like size the game is designed for, in window points.
inline constexpr glm::ivec2 kPortraitDesignSize{720, 1280};
// Room kept free for the window's frame and title bar, a share of the display's height.
inline constexpr float kWindowFrameAllowance = 0.08f;
// No smaller than this when dragged: the board and the panels stay readable.
inline constexpr glm::ivec2 kMinimumWindowSize{240, 240};

// `usable` is the display's area not taken by task bars; an unknown one (zero or less)
// leaves the design size as it is.
glm::ivec2 fitWindowToDisplay(glm::ivec2 design, glm::ivec2 usable);

}  // namespace platform
