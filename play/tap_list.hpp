#pragma once
// The move log of a headless play: taps on grid cells written "x,y x,y ..." (each once
// the board has come to rest, or a gap after the previous one), or "frame:x,y ..." for
// taps at exact frames counted from the start of the level, or touches at screen points
// "X,Y X,Y ..." that the game's touch code turns into cars. Parsing checks the form only;
// whether a cell lies inside the grid is known once the board is built.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace carpool::play {

struct PlannedTap {
    int x = 0;
    int y = 0;
    // The frame since the start of the level at which the finger goes down; none: the
    // player's rhythm decides (at rest, or a gap after the previous tap).
    std::optional<long long> frame;
    // A touch at this screen point (pixels from the top left) instead of a tap on the cell.
    std::optional<glm::vec2> screen{};

    bool operator==(const PlannedTap&) const = default;
};

// A press and its release take one frame each, so timed taps lie at least this far apart.
constexpr long long kFramesPerTap = 2;
// More taps than any level needs; the bound keeps a runaway list from being planned.
constexpr std::size_t kMaxTaps = 10000;

struct TapListResult {
    std::vector<PlannedTap> taps;
    std::string error;  // empty when the list was read
};

// "x,y x,y ...", separated by white space; an empty text is no tap.
TapListResult parseTaps(std::string_view text);
// "frame:x,y frame:x,y ...", frames increasing by at least kFramesPerTap.
TapListResult parseTimedTaps(std::string_view text);

// "X,Y X,Y ...": screen points, numbers with or without a fraction.
TapListResult parseTouches(std::string_view text);

// The log written back in the form it is read in ("x,y" or "frame:x,y" per tap).
std::string formatTaps(const std::vector<PlannedTap>& taps);

}  // namespace carpool::play
