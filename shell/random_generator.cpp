#include "shell/random_generator.hpp"

namespace carpool {

std::string RandomGenerator::GenerateRandomKey(std::mt19937& random) {
    // Rejection keeps the pick uniform, and unlike the standard distributions it draws
    // the same characters from the same seed with every standard library.
    constexpr std::uint32_t count = glyphs.size();
    constexpr std::uint32_t usable = std::uint32_t{0xFFFFFFFF} / count * count;
    std::string key;
    key.reserve(keyLength);
    while (key.size() < static_cast<std::size_t>(keyLength)) {
        const std::uint32_t draw = static_cast<std::uint32_t>(random());
        if (draw >= usable) continue;
        key += glyphs[draw % count];
    }
    return key;
}

}  // namespace carpool
