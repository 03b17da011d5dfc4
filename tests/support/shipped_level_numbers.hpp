#pragma once
// The shipped levels' numbers, 1 to the length of assets/levels/levels.json, read when the
// tests are listed, so a test can have one entry per shipped level.
//
// Playing every shipped level through the game is the costliest part of the tests. With
// CARPOOL_SHIPPED_LEVELS=sample (the second compiler's CI build, while the first plays
// them all) those checks keep to the teaching levels, every tenth level and the last.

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

inline bool shippedLevelChecked(int number) {
    const char* which = std::getenv("CARPOOL_SHIPPED_LEVELS");
    if (which == nullptr || std::string_view(which) != "sample") return true;
    return number <= 2 || number % 10 == 0 ||
           number == static_cast<int>(shippedLevelNumbers().size());
}

// Ends a per-level test early when this run leaves the level to the other build.
#define CARPOOL_SKIP_UNLESS_SHIPPED_LEVEL_CHECKED(number) \
    if (!::carpool::testing::shippedLevelChecked(number)) \
    GTEST_SKIP() << "level " << (number)                  \
                 << " is played in the build without CARPOOL_SHIPPED_LEVELS=sample"

}  // namespace carpool::testing
