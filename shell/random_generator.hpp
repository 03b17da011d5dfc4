#pragma once
// Random identifiers of 16 letters and digits, drawn from a generator the caller seeds.

#include <random>
#include <string>
#include <string_view>

namespace carpool {

class RandomGenerator {
  public:
    static constexpr std::string_view glyphs =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static constexpr int keyLength = 16;

    // Each character picked uniformly from glyphs.
    static std::string GenerateRandomKey(std::mt19937& random);
};

}  // namespace carpool
