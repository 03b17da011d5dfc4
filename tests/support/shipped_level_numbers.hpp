#pragma once
// The shipped levels' numbers, 1 to the length of assets/levels/levels.json, read when the
// tests are listed, so a test can have one entry per shipped level.
//
// Playing every shipped level through the game is the costliest part of the tests, and the
// pack grows. The optimised build checks every level; the sanitizer builds run with
// CARPOOL_SHIPPED_LEVELS=sample (their test presets set it) and check a fixed sample, the
// same size whatever the pack's: the two teaching levels and six spread evenly to the
// last.

#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/sandboxed_command.hpp"

namespace carpool::testing {

inline std::vector<int> shippedLevelNumbers() {
    const auto list = nlohmann::json::parse(
        readText(std::filesystem::path(CARPOOL_SOURCE_ASSETS) / "levels/levels.json"));
    std::vector<int> numbers(list.size());
    for (std::size_t i = 0; i < numbers.size(); ++i) numbers[i] = static_cast<int>(i) + 1;
    return numbers;
}

// The sample: the two teaching levels and six spread evenly to the last.
inline bool inShippedSample(int number) {
    static const int count = static_cast<int>(shippedLevelNumbers().size());
    constexpr int kSpread = 6;
    if (number <= 2) return true;
    for (int k = 1; k <= kSpread; ++k)
        if (number == (k * count + kSpread / 2) / kSpread) return true;
    return false;
}

inline bool sampledBuild() {
    const char* which = std::getenv("CARPOOL_SHIPPED_LEVELS");
    return which != nullptr && std::string_view(which) == "sample";
}

inline bool shippedLevelChecked(int number) {
    return !sampledBuild() || inShippedSample(number);
}

// Remaking a shipped level from its line runs the generator's whole search, the dearest
// check of all: the optimised build remakes the sample, the sanitizer builds the two
// teaching levels.
inline bool shippedLevelRemade(int number) {
    return sampledBuild() ? number <= 2 : inShippedSample(number);
}

// Ends a per-level test early when this run leaves the level to the other build.
#define CARPOOL_SKIP_UNLESS_SHIPPED_LEVEL_CHECKED(number) \
    if (!::carpool::testing::shippedLevelChecked(number)) \
    GTEST_SKIP() << "level " << (number)                  \
                 << " is checked in the build without CARPOOL_SHIPPED_LEVELS=sample"

}  // namespace carpool::testing
