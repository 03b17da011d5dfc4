/*
 * Formats a float with std::to_chars; the result's end pointer sets the length, as no terminator
 * is written.
 */
#include <array>
#include <charconv>

#include "platform/core/float_text.hpp"

namespace platform {

std::string shortestFloat(float value) {
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

}  // namespace platform
