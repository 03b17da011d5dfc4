#pragma once
// How many drawing-buffer pixels the page gives a CSS pixel, adapted to how the frames
// keep time, as phone games scale their resolution: when many of the last frames came
// late (a missed refresh or more) the canvas is drawn at the next lower ratio (2, then
// 1.5, then 1); once the frames have kept time for a while it tries the next higher one.
// A rise that is soon followed by a fall waits twice as long before the next try, so a
// device on the edge does not flicker between two sizes. It reads no clock: the page
// passes each frame's interval, so tests step it by hand.

#include <array>
#include <cstddef>

namespace platform {

class PixelRatioGovernor {
  public:
    // The ratios tried, from the finest; the device's own ratio bounds each.
    static constexpr std::array<float, 3> kRatios{2.0f, 1.5f, 1.0f};
    // Frames judged together, and how many of them may come late before the ratio falls.
    static constexpr int kWindow = 30;
    static constexpr int kLateToFall = 10;
    // A frame is late when it took this many periods of the game's frame rate.
    static constexpr double kLateShare = 1.5;
    // Intervals over this (a hitch while loading, a pause in the debugger) are not judged.
    static constexpr double kIgnoredMs = 250.0;
    // Frames kept on time at a lower ratio before the next higher is tried, at first and
    // at most.
    static constexpr int kFirstWait = 300;
    static constexpr int kLongestWait = 4800;

    // One game frame, `intervalMs` after the one before, of a game that runs a frame
    // every `periodMs`, on a screen of that device pixel ratio. True when the ratio to
    // draw at changed.
    bool noteFrame(double intervalMs, double periodMs, float devicePixelRatio);
    // The ratio to draw at: the device's, bounded by the step the frames allow.
    float ratio(float devicePixelRatio) const;
    // The next interval is not judged (the page was hidden meanwhile).
    void restart() { skipNext_ = true; }

  private:
    bool fall(float devicePixelRatio);
    bool rise(float devicePixelRatio);

    std::size_t step_ = 0;  // into kRatios
    int judged_ = 0, late_ = 0;
    int onTime_ = 0;         // frames kept on time since the last change
    int wait_ = kFirstWait;  // frames on time before the next rise
    int sinceRise_ = -1;     // frames since the last rise, -1 before any
    bool skipNext_ = false;
};

}  // namespace platform
