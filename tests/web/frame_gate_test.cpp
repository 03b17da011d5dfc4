// The browser's animation frames turned into game frames on a clock stepped by hand: the
// game's 60 frames per second held on displays of other rates, every refresh used under
// vertical sync, and the time a hidden page or a hitch spent not counted as game time.

#include <gtest/gtest.h>

#include <vector>

#include "platform/backends/web/frame_gate.hpp"

using namespace platform;

namespace {

// The game frames that refreshes at `hz` for `seconds` run, as the real time each covers.
std::vector<float> run(FrameGate& gate, double hz, double seconds, int target, int vsync,
                       double from = 0.0) {
    std::vector<float> frames;
    for (int i = 0; i * (1.0 / hz) <= seconds; ++i) {
        if (std::optional<float> step = gate.frameAt(from + i / hz, target, vsync))
            frames.push_back(*step);
    }
    return frames;
}

TEST(FrameGate, TheGamesRateHoldsOnDisplaysOfOtherRates) {
    struct Case {
        double hz;
        int framesInTwoSeconds;
    };
    // A display slower than the game shows what it can; faster ones run about 60 a second.
    const Case cases[] = {{30, 61}, {60, 121}, {90, 121}, {120, 121}, {144, 121}, {240, 121}};
    for (const Case& c : cases) {
        FrameGate gate;
        const std::vector<float> frames = run(gate, c.hz, 2.0, 60, 0);
        EXPECT_NEAR(static_cast<int>(frames.size()), c.framesInTwoSeconds, 2) << c.hz << " Hz";
        // The game time they cover adds up to the real time.
        double covered = 0.0;
        for (std::size_t i = 1; i < frames.size(); ++i) covered += frames[i];
        EXPECT_NEAR(covered, 2.0, 1.5 / c.hz + 1.0 / 60.0) << c.hz << " Hz";
    }
}

TEST(FrameGate, JitterAroundTheDisplaysPeriodDropsNoFrame) {
    FrameGate gate;
    int frames = 0;
    // A 60 Hz display whose timestamps come up to 1.5 ms early or late.
    for (int i = 0; i < 600; ++i) {
        const double jitter = (i % 3 - 1) * 0.0015;
        if (gate.frameAt(i / 60.0 + jitter, 60, 0)) ++frames;
    }
    EXPECT_EQ(frames, 600);
}

TEST(FrameGate, VerticalSyncOrNoRateRunsEveryRefresh) {
    for (auto [target, vsync] : {std::pair{60, 1}, std::pair{-1, 0}, std::pair{0, 0}}) {
        FrameGate gate;
        EXPECT_EQ(run(gate, 120, 1.0, target, vsync).size(), 121u) << target << " " << vsync;
    }
}

TEST(FrameGate, AHiddenPageOrAHitchIsNoGameTime) {
    FrameGate gate;
    // The first frame covers one period.
    ASSERT_TRUE(gate.frameAt(5.0, 60, 0));
    EXPECT_FLOAT_EQ(*gate.frameAt(5.0 + 1.0 / 60.0, 60, 0), 1.0f / 60.0f);
    // A hitch of half a second counts as the longest frame, and the schedule goes on from
    // there instead of rushing frames to catch up.
    EXPECT_FLOAT_EQ(*gate.frameAt(5.5, 60, 0), FrameGate::kMaxFrameTime);
    EXPECT_FALSE(gate.frameAt(5.5 + 0.004, 60, 0));
    EXPECT_TRUE(gate.frameAt(5.5 + 1.0 / 60.0, 60, 0));
    // Back from a hidden page a minute later: one period, not the minute.
    gate.restart();
    const std::optional<float> back = gate.frameAt(65.0, 60, 0);
    ASSERT_TRUE(back);
    EXPECT_FLOAT_EQ(*back, 1.0f / 60.0f);
}

}  // namespace
