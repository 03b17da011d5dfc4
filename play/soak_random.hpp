#pragma once
// The one seeded generator a soak run draws everything from: which levels, which cells,
// when the finger taps and which buttons it presses. Its draws are defined by the
// standard's mt19937_64 and plain arithmetic, so a seed gives the same games on every
// build.

#include <cstdint>
#include <random>

namespace carpool::play {

class SoakRandom {
  public:
    explicit SoakRandom(std::uint64_t seed) : engine_(seed) {}

    std::uint64_t next() { return engine_(); }
    // As `count` draws whose values are not needed.
    void skip(unsigned long long count) { engine_.discard(count); }
    // 0 to n − 1 (n > 0); the bias of the remainder is far below anything a soak sees.
    int below(int n) { return static_cast<int>(engine_() % static_cast<std::uint64_t>(n)); }
    // lo to hi, both included.
    int between(int lo, int hi) { return lo + below(hi - lo + 1); }
    // True in `percent` of the draws.
    bool chance(int percent) { return below(100) < percent; }

  private:
    std::mt19937_64 engine_;
};

}  // namespace carpool::play
