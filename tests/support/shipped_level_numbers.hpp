#pragma once
// The shipped levels' numbers, 1 to the length of assets/levels/levels.json, read when the
// tests are listed, so a test can have one entry per shipped level.

#include <filesystem>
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

}  // namespace carpool::testing
