#pragma once
// The level generator's one source of randomness: a 64-bit Mersenne Twister seeded once,
// with the few draws the generator needs written out here, so the same seed gives the same
// level with any standard library (the library's distributions may differ between them).

#include <cstdint>
#include <random>
#include <span>
#include <utility>

namespace carpool::solver {

class SeededRandom {
  public:
    explicit SeededRandom(std::uint64_t seed) : engine_(seed) {}

    // A whole number from 0 to n - 1 (0 when n < 2), without modulo bias.
    int below(int n) {
        if (n < 2) return 0;
        const auto range = static_cast<std::uint64_t>(n);
        const std::uint64_t limit = UINT64_MAX - UINT64_MAX % range;
        std::uint64_t draw = engine_();
        while (draw >= limit) draw = engine_();
        return static_cast<int>(draw % range);
    }
    // A whole number from lo to hi, both included.
    int between(int lo, int hi) { return lo + below(hi - lo + 1); }
    // A number in [0, 1) from the top 53 bits of one draw.
    double unit() { return static_cast<double>(engine_() >> 11) * 0x1.0p-53; }
    bool chance(double p) { return unit() < p; }

    template <typename T>
    void shuffle(std::span<T> items) {
        for (std::size_t i = items.size(); i > 1; --i)
            std::swap(items[i - 1], items[static_cast<std::size_t>(below(static_cast<int>(i)))]);
    }

  private:
    std::mt19937_64 engine_;
};

}  // namespace carpool::solver
