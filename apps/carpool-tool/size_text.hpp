#pragma once
// Sizes written "WxH" on the command line, such as a screen's pixels.

#include <charconv>
#include <optional>
#include <string_view>

#include <glm/vec2.hpp>

namespace carpool::tool {

// "5x6" into width and height; false for anything else.
inline bool parseWidthAndHeight(std::string_view text, int& width, int& height) {
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos) return false;
    const auto number = [](std::string_view part, int& value) {
        const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
        return ec == std::errc() && end == part.data() + part.size() && !part.empty();
    };
    return number(text.substr(0, x), width) && number(text.substr(x + 1), height);
}

// The largest side of a screen the tools lay the game out on.
inline constexpr int kMaxScreenSide = 16384;

// A screen's size in pixels, each side from 1 to kMaxScreenSide; none for anything else.
inline std::optional<glm::ivec2> parseScreenSize(std::string_view text) {
    glm::ivec2 size(0);
    if (!parseWidthAndHeight(text, size.x, size.y)) return std::nullopt;
    if (size.x < 1 || size.y < 1 || size.x > kMaxScreenSide || size.y > kMaxScreenSide)
        return std::nullopt;
    return size;
}

}  // namespace carpool::tool
