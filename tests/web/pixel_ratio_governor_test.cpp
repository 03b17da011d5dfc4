// The page's pixel ratio against devices of made-up speeds: each frame takes as long as
// the device needs at the ratio drawn at, and the governor is stepped by hand.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/backends/web/pixel_ratio_governor.hpp"

using namespace platform;

namespace {

constexpr double kGovernedPeriod = 1000.0 / 60.0;
using Governor = PixelRatioGovernor;

// A device whose frame at a ratio comes this many milliseconds after the one before.
using FrameTimes = std::function<double(float ratio)>;

// A frame on time up to `fastest`, two periods late above it.
FrameTimes keepsTimeUpTo(float fastest) {
    return [fastest](float ratio) {
        return ratio <= fastest ? kGovernedPeriod : 2.0 * kGovernedPeriod;
    };
}

struct RatioRun {
    std::vector<float> ratios;   // the first, then the one after each change
    std::vector<int> changedAt;  // the frame of each change
};

// `frames` frames on the device, from `governor` as it is.
RatioRun playGovernor(Governor& governor, const FrameTimes& device, int frames,
                      float devicePixelRatio) {
    RatioRun played;
    played.ratios.push_back(governor.ratio(devicePixelRatio));
    for (int frame = 0; frame < frames; ++frame) {
        const double interval = device(governor.ratio(devicePixelRatio));
        if (governor.noteFrame(interval, kGovernedPeriod, devicePixelRatio)) {
            played.ratios.push_back(governor.ratio(devicePixelRatio));
            played.changedAt.push_back(frame);
        }
    }
    return played;
}

TEST(PixelRatioGovernor, TheRatioFollowsWhatTheDeviceKeepsUpWith) {
    struct Case {
        std::string device;
        FrameTimes frames;
        float devicePixelRatio;
        std::vector<float> ratios;
    };
    const Case cases[] = {
        {"fast at any ratio", keepsTimeUpTo(4.0f), 3.0f, {2.0f}},
        {"fast at 1.5", keepsTimeUpTo(1.5f), 3.0f, {2.0f, 1.5f}},
        {"fast only at 1", keepsTimeUpTo(1.0f), 3.0f, {2.0f, 1.5f, 1.0f}},
        // Nothing lower to fall to: the ratio stays where it is.
        {"slow at any ratio", keepsTimeUpTo(0.5f), 3.0f, {2.0f, 1.5f, 1.0f}},
        {"a desktop screen", keepsTimeUpTo(0.5f), 1.0f, {1.0f}},
        // Steps that would not change the picture are passed over.
        {"a ratio between the steps", keepsTimeUpTo(1.0f), 1.25f, {1.25f, 1.0f}},
        // A hitch or two in a window of frames is no reason to fall.
        {"hitches",
         [n = 0](float) mutable { return ++n % 15 == 0 ? 5.0 * kGovernedPeriod : kGovernedPeriod; },
         3.0f,
         {2.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        Governor governor;
        // A little over a minute at 60 frames a second.
        const RatioRun played = playGovernor(governor, c.frames, 4000, c.devicePixelRatio);
        // Once fallen to where it keeps up, it tries higher less and less often, so the
        // played ends on the lowest ratio that keeps up, after at most a few tries.
        EXPECT_EQ(played.ratios.front(), c.ratios.front());
        std::vector<float> distinct;
        for (float r : played.ratios) {
            if (distinct.empty() || r < distinct.back()) distinct.push_back(r);
        }
        EXPECT_EQ(distinct, c.ratios);
        EXPECT_EQ(played.ratios.back(), c.ratios.back());
        EXPECT_LE(played.changedAt.size(), 2 * c.ratios.size() + 6);
    }
}

TEST(PixelRatioGovernor, FallsWithinAWindowOfLateFramesAndRisesOnceTheyKeepTime) {
    Governor governor;
    bool slow = true;
    const FrameTimes device = [&](float) { return slow ? 2.0 * kGovernedPeriod : kGovernedPeriod; };
    RatioRun played = playGovernor(governor, device, Governor::kWindow, 3.0f);
    EXPECT_EQ(played.ratios, (std::vector<float>{2.0f, 1.5f}));
    EXPECT_EQ(played.changedAt, (std::vector<int>{Governor::kWindow - 1}));

    // Fast again: back up to 2 after the first wait.
    slow = false;
    played = playGovernor(governor, device, Governor::kFirstWait + Governor::kWindow, 3.0f);
    EXPECT_EQ(played.ratios, (std::vector<float>{1.5f, 2.0f}));
    ASSERT_EQ(played.changedAt.size(), 1u);
    EXPECT_NEAR(played.changedAt[0], Governor::kFirstWait, Governor::kWindow);
}

TEST(PixelRatioGovernor, ARiseThatFailsWaitsTwiceAsLongBeforeTheNextTry) {
    Governor governor;
    const RatioRun played = playGovernor(governor, keepsTimeUpTo(1.5f), 3000, 3.0f);
    // 2 -> 1.5, then tries of 2 (changes 1, 3, 5...), each followed by a fall one window
    // later; ratios[i + 1] is the ratio after change i.
    ASSERT_GE(played.changedAt.size(), 6u);
    std::vector<int> waits;
    for (std::size_t i = 1; i < played.changedAt.size(); i += 2) {
        EXPECT_EQ(played.ratios[i + 1], 2.0f) << i;
        EXPECT_EQ(played.ratios[i], 1.5f) << i;
        waits.push_back(played.changedAt[i] - played.changedAt[i - 1]);
    }
    ASSERT_GE(waits.size(), 3u);
    for (std::size_t i = 1; i < waits.size(); ++i) {
        EXPECT_NEAR(waits[i], 2 * waits[i - 1], Governor::kWindow) << i;
    }
    EXPECT_NEAR(waits.front(), Governor::kFirstWait, Governor::kWindow);
}

TEST(PixelRatioGovernor, PausesAndTheFrameAfterAHiddenPageAreNotJudged) {
    Governor governor;
    // Loading hitches longer than any frame, and a first frame with no interval.
    RatioRun played = playGovernor(
        governor, [](float) { return 400.0; }, 200, 3.0f);
    EXPECT_TRUE(played.changedAt.empty());
    EXPECT_FALSE(governor.noteFrame(0.0, kGovernedPeriod, 3.0f));
    // Every other frame comes back from a hidden page, long after the one before.
    for (int i = 0; i < 200; ++i) {
        governor.restart();
        EXPECT_FALSE(governor.noteFrame(200.0, kGovernedPeriod, 3.0f));
        EXPECT_FALSE(governor.noteFrame(kGovernedPeriod, kGovernedPeriod, 3.0f));
    }
    EXPECT_EQ(governor.ratio(3.0f), 2.0f);
}

}  // namespace
