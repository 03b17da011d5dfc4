/*
 * Turns enumerators into the words used in messages, and stored integers back into enumerators.
 * The integer checks run on the full 64-bit value before the cast, so a number too large for the
 * enum is refused instead of being narrowed into a valid one.
 */
#include "board/types.hpp"

namespace carpool {

std::string_view colorTypeName(ColorType color) {
    // Without a default case, a compiler can warn when a new enumerator has no name here.
    switch (color) {
        case ColorType::Null:
            return "NULL";
        case ColorType::Red:
            return "Red";
        case ColorType::Orange:
            return "Orange";
        case ColorType::Yellow:
            return "Yellow";
        case ColorType::Lime:
            return "Lime";
        case ColorType::Blue:
            return "Blue";
        case ColorType::Purple:
            return "Purple";
        case ColorType::Pink:
            return "Pink";
        case ColorType::Grey:
            return "Grey";
        case ColorType::Brown:
            return "Brown";
    }
    return "?";
}

std::string_view mechanicTypeName(MechanicType mechanic) {
    switch (mechanic) {
        case MechanicType::Null:
            return "NULL";
        case MechanicType::EMPTY:
            return "EMPTY";
        case MechanicType::Color:
            return "Color";
        case MechanicType::Block:
            return "Block";
        case MechanicType::Multi:
            return "Multi";
    }
    return "?";
}

std::optional<ColorType> colorTypeFromInt(std::int64_t value) {
    // Zero is tested apart because of the gap below Red: 3 gives none, 4 gives Red, 13 gives none.
    if (value == 0 || (value >= toInt(ColorType::Red) && value <= toInt(ColorType::Brown))) {
        return static_cast<ColorType>(value);
    }
    return std::nullopt;
}

std::optional<MechanicType> mechanicTypeFromInt(std::int64_t value) {
    // A plain range is enough only while the numbers from Null to Multi have no gaps.
    if (value >= toInt(MechanicType::Null) && value <= toInt(MechanicType::Multi)) {
        return static_cast<MechanicType>(value);
    }
    return std::nullopt;
}

std::optional<Design> designFromInt(std::int64_t value) {
    // Each design is compared by itself, so a new one is refused until it is added here.
    if (value == toInt(Design::Stickman) || value == toInt(Design::Car)) {
        return static_cast<Design>(value);
    }
    return std::nullopt;
}

}  // namespace carpool
