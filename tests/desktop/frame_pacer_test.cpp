// Frame pacing on a clock stepped by hand: the game's target frame rate held on average
// with a sleep (no spinning), slow frames not made up for by a burst, vertical sync used
// where the display refreshes at the target, and a driver that ignores it still capped.

#include <gtest/gtest.h>

#include "platform/backends/sdl/frame_pacer.hpp"

using namespace platform;

namespace {

// Runs frames of the given work time through the pacer; returns the start times.
std::vector<double> runFrames(FramePacer& pacer, const std::vector<double>& work) {
    double now = 0.0;
    pacer.start(pacer.request(), false, now);
    std::vector<double> starts{now};
    for (double w : work) {
        now += w;
        const double wait = pacer.waitAfterFrame(now);
        EXPECT_GE(wait, 0.0);
        now += wait;
        starts.push_back(now);
    }
    return starts;
}

TEST(FramePacer, HoldsTheTargetRateWithASleepAfterEachFrame) {
    FramePacer pacer;
    pacer.start({60, 0, 0}, false, 0.0);
    const std::vector<double> starts = runFrames(pacer, std::vector<double>(120, 0.004));
    // 120 frames of 4 ms work take two seconds: each waits out the rest of its 1/60 s.
    EXPECT_NEAR(starts.back(), 2.0, 1e-9);
    for (std::size_t i = 1; i < starts.size(); ++i)
        EXPECT_NEAR(starts[i] - starts[i - 1], 1.0 / 60.0, 1e-9);
}

TEST(FramePacer, ASlowFrameIsNotMadeUpForByABurst) {
    FramePacer pacer;
    pacer.start({60, 0, 0}, false, 0.0);
    std::vector<double> work(10, 0.002);
    work[3] = 0.1;  // a hitch
    const std::vector<double> starts = runFrames(pacer, work);
    for (std::size_t i = 5; i < starts.size(); ++i)
        EXPECT_NEAR(starts[i] - starts[i - 1], 1.0 / 60.0, 1e-9) << "frame " << i;
}

TEST(FramePacer, VerticalSyncWhereTheDisplayRefreshesAtTheTarget) {
    struct Case {
        FrameRateRequest request;
        bool vsync;
        int rate;
    };
    const Case cases[] = {
        {{60, 0, 60}, true, 60},    // the game's 60 on a 60 Hz display
        {{60, 0, 59}, true, 60},    // displays that say 59 run at 59.94
        {{60, 0, 144}, false, 60},  // a fast display: the sleep holds 60
        {{60, 0, 0}, false, 60},    // the display does not say
        {{30, 1, 75}, true, 75},    // the game asks for vertical sync: the display's rate
        {{-1, 0, 0}, false, 60},    // no target: the display's rate, else 60
        {{-1, 0, 120}, true, 120},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FramePacer::wantsVsync(c.request), c.vsync) << c.request.displayRefreshRate;
        EXPECT_EQ(FramePacer::rate(c.request), c.rate) << c.request.displayRefreshRate;
    }
}

TEST(FramePacer, WithVerticalSyncTheDisplayPacesAndABrokenSyncIsStillCapped) {
    FramePacer pacer;
    pacer.start({60, 0, 60}, true, 0.0);
    // Swaps that wait for the display: frames arrive every 1/60 s and never sleep.
    double now = 0.0;
    for (int i = 0; i < 10; ++i) {
        now += 1.0 / 60.0;
        EXPECT_EQ(pacer.waitAfterFrame(now), 0.0);
    }
    // A driver that returns at once: no more than about the target, never flat out.
    pacer.start({60, 0, 60}, true, 0.0);
    now = 0.0;
    for (int i = 0; i < 60; ++i) {
        now += 0.001;
        now += pacer.waitAfterFrame(now);
    }
    EXPECT_GT(now, 0.85);
    EXPECT_LT(now, 1.0);
}

}  // namespace
