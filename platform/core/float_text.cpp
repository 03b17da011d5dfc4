/*
 * Builds the shortest round-trip text of a float from printf and strtof. It finds the fewest
 * digits that survive a read back, then lays the same digits out in scientific and fixed form and
 * returns the shorter one.
 */
#include "platform/core/float_text.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace platform {

std::string shortestFloatPrinted(float value) {
    // NaN compares unequal even to itself, so the round-trip test below could not accept it.
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value)) return value < 0.0f ? "-inf" : "inf";
    // The fewest significant digits that read back as the value, as "d.ddde±xx".
    char printed[32] = {};
    // Nine significant digits identify any float, so the loop ends with a usable text even without
    // the break.
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(printed, sizeof printed, "%.*e", digits - 1, static_cast<double>(value));
        if (std::strtof(printed, nullptr) == value) break;
    }
    const std::string text = printed;
    const std::size_t e = text.find('e');
    const bool negative = text[0] == '-';
    std::string digits;
    for (std::size_t i = negative ? 1 : 0; i < e; ++i)
        if (text[i] != '.') digits.push_back(text[i]);
    const int exponent = std::atoi(text.c_str() + e + 1);
    const std::string sign = negative ? "-" : "";

    std::string scientific = sign + digits.substr(0, 1);
    if (digits.size() > 1) scientific += "." + digits.substr(1);
    const int magnitude = std::abs(exponent);
    scientific += exponent < 0 ? "e-" : "e+";
    if (magnitude < 10) scientific += "0";
    scientific += std::to_string(magnitude);

    std::string fixed = sign;
    const int point = exponent + 1;  // digits before the decimal point
    // For 0.05 the digits are "5" and the exponent -2, so point is -1 and one zero is added:
    // "0.05".
    if (point <= 0) {
        fixed += "0." + std::string(static_cast<std::size_t>(-point), '0') + digits;
    } else if (static_cast<std::size_t>(point) >= digits.size()) {
        // A whole number: of the texts as short, to_chars takes the nearest, the exact one.
        char whole[48] = {};
        std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(value));
        fixed = whole;
    } else {
        fixed += digits.substr(0, static_cast<std::size_t>(point)) + "." +
                 digits.substr(static_cast<std::size_t>(point));
    }
    // A tie goes to fixed: 10000 beats "1e+04", while 100000 becomes "1e+05".
    return scientific.size() < fixed.size() ? scientific : fixed;
}

}  // namespace platform
