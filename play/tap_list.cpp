/*
 * Turns text lists of taps into PlannedTap values and back. The three parsers share parseList,
 * which splits the text at blanks, limits the count and hands each word to a reader for its form.
 * A list is taken whole or not at all: on an error the taps are empty and the message says what
 * was wrong. formatTaps writes cells and screen points as words joined by single spaces.
 */
#include "play/tap_list.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/core/float_text.hpp"

namespace carpool::play {

namespace {

// from_chars skips no leading blanks and accepts no plus sign, and a value too large for T sets
// ec. Comparing ptr with the end turns away trailing text such as "12a".
template <class T>
bool parseNumber(std::string_view text, T& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Screen points: strtof, since the web build's C++ library reads no floats with from_chars.
// The whole word must be the number.
bool parseNumber(std::string_view text, float& out) {
    if (text.empty()) return false;
    // strtof needs a terminating zero, which a slice of a longer text does not have, hence the
    // copy.
    const std::string word(text);
    char* end = nullptr;
    out = std::strtof(word.c_str(), &end);
    return end == word.c_str() + word.size();
}

// Splits at the first comma, so "3,4,5" fails: "4,5" is left for y and is not a whole number.
bool parseCell(std::string_view text, PlannedTap& tap) {
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos) return false;
    return parseNumber(text.substr(0, comma), tap.x) && parseNumber(text.substr(comma + 1), tap.y);
}

std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> out;
    const std::string_view blanks = " \t\r\n";
    std::size_t at = text.find_first_not_of(blanks);
    while (at != std::string_view::npos) {
        const std::size_t end = text.find_first_of(blanks, at);
        out.push_back(text.substr(at, end == std::string_view::npos ? end : end - at));
        // After the last word end is npos, and a search from there finds nothing, which ends the
        // loop.
        at = text.find_first_not_of(blanks, end);
    }
    return out;
}

std::string tapError(std::size_t index, std::string_view word, std::string_view expected) {
    return "tap " + std::to_string(index + 1) + " \"" + std::string(word) + "\" is not " +
           std::string(expected);
}

// Splits the list and reads each word with `read`; stops at the first problem.
template <class Read>
TapListResult parseList(std::string_view text, std::string_view expected, Read read) {
    TapListResult result;
    const std::vector<std::string_view> list = words(text);
    // Checked before any word is read, so a list that is too long gives this error even if it also
    // holds a bad word.
    if (list.size() > kMaxTaps) {
        result.error = "more than " + std::to_string(kMaxTaps) + " taps";
        return result;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        PlannedTap tap;
        if (!read(list[i], tap)) {
            result.error = tapError(i, list[i], expected);
            result.taps.clear();
            return result;
        }
        result.taps.push_back(tap);
    }
    return result;
}

std::string formatNumber(float value) {
    return platform::shortestFloat(value);
}

}  // namespace

TapListResult parseTaps(std::string_view text) {
    return parseList(text, "x,y", parseCell);
}

TapListResult parseTimedTaps(std::string_view text) {
    TapListResult result = parseList(text, "frame:x,y", [](std::string_view word, PlannedTap& tap) {
        // "120:3,4" gives frame 120, x 3 and y 4; the part after the colon is read as a plain
        // cell.
        const std::size_t colon = word.find(':');
        long long frame = 0;
        if (colon == std::string_view::npos || !parseNumber(word.substr(0, colon), frame) ||
            frame < 0)
            return false;
        tap.frame = frame;
        return parseCell(word.substr(colon + 1), tap);
    });
    // After a parse error the list is empty, so this loop leaves the error as it is. The reader
    // set a frame on every tap, which makes the dereferences valid. Frames out of order give a
    // negative gap and are refused by the same test.
    for (std::size_t i = 1; i < result.taps.size(); ++i) {
        if (*result.taps[i].frame - *result.taps[i - 1].frame < kFramesPerTap) {
            result.error = "tap " + std::to_string(i + 1) + " comes less than " +
                           std::to_string(kFramesPerTap) + " frames after the one before";
            result.taps.clear();
            break;
        }
    }
    return result;
}

TapListResult parseTouches(std::string_view text) {
    return parseList(text, "X,Y", [](std::string_view word, PlannedTap& tap) {
        const std::size_t comma = word.find(',');
        glm::vec2 point(0.0f);
        // strtof also reads "inf" and "nan" and turns an overflow into infinity, so both
        // coordinates must be finite as well.
        if (comma == std::string_view::npos || !parseNumber(word.substr(0, comma), point.x) ||
            !parseNumber(word.substr(comma + 1), point.y) || !std::isfinite(point.x) ||
            !std::isfinite(point.y))
            return false;
        tap.screen = point;
        return true;
    });
}

std::string formatTaps(const std::vector<PlannedTap>& taps) {
    std::string out;
    for (const PlannedTap& tap : taps) {
        if (!out.empty()) out += ' ';
        if (tap.frame) out += std::to_string(*tap.frame) + ':';
        // A tap with a screen point is written as that point alone, and its cell is left out.
        if (tap.screen) {
            out += formatNumber(tap.screen->x) + ',' + formatNumber(tap.screen->y);
            continue;
        }
        out += std::to_string(tap.x) + ',' + std::to_string(tap.y);
    }
    return out;
}

}  // namespace carpool::play
