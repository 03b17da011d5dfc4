#pragma once
// The board's enumerations. Their numbers are written into level assets, so they are
// fixed; each is a 32-bit signed integer.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace carpool {

// The colour of a car or passenger. `Null` is the "no colour" value 0 (the word NULL is
// taken by the C macro). 1 to 3 are unused: Red is 4.
enum class ColorType : std::int32_t {
    Null = 0,
    Red = 4,
    Orange = 5,
    Yellow = 6,
    Lime = 7,
    Blue = 8,
    Purple = 9,
    Pink = 10,
    Grey = 11,
    Brown = 12,
};

// Every colour a car and its passengers can have, in the enum's order.
inline constexpr std::array kCarColors{ColorType::Red,  ColorType::Orange, ColorType::Yellow,
                                       ColorType::Lime, ColorType::Blue,   ColorType::Purple,
                                       ColorType::Pink, ColorType::Grey,   ColorType::Brown};

// The kind of a bottom-grid cell. `Null` (0) with colour `Null` is a hole.
enum class MechanicType : std::int32_t {
    Null = 0,
    EMPTY = 1,
    Color = 2,
    Block = 3,
    Multi = 4,
};

// The look of a level's cars.
enum class Design : std::int32_t {
    Stickman = 0,
    Car = 1,
};

// Names as written in messages ("Red", "EMPTY"); "?" for a value outside the set.
std::string_view colorTypeName(ColorType color);
std::string_view mechanicTypeName(MechanicType mechanic);

// The enumerator with this stored number, none for a number outside the set.
std::optional<ColorType> colorTypeFromInt(std::int64_t value);
std::optional<MechanicType> mechanicTypeFromInt(std::int64_t value);
std::optional<Design> designFromInt(std::int64_t value);

// Red to Brown: a colour a car or passenger can have.
constexpr bool isCarColor(ColorType color) {
    return color >= ColorType::Red && color <= ColorType::Brown;
}

constexpr std::int32_t toInt(ColorType v) {
    return static_cast<std::int32_t>(v);
}
constexpr std::int32_t toInt(MechanicType v) {
    return static_cast<std::int32_t>(v);
}
constexpr std::int32_t toInt(Design v) {
    return static_cast<std::int32_t>(v);
}

}  // namespace carpool
