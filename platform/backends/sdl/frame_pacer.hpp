#pragma once
// How the desktop loop holds the game's frame rate without spinning. The game sets a
// target frame rate and a vertical-sync count (as on a phone); the pacer turns them into
// a swap interval and a sleep after each frame:
//  - vertical sync on (the game asks for it, or the display refreshes at the target rate
//    anyway, which also avoids tearing): the display paces the frames; the pacer only
//    keeps a driver that ignores the swap interval from running flat out;
//  - otherwise the loop sleeps until the next frame is due, on a fixed schedule so the
//    average rate is the target, dropping what a slow frame cannot catch up.
// It reads no clock: the loop passes the time in seconds, so tests step it by hand.

namespace platform {

struct FrameRateRequest {
    int targetFrameRate = -1;    // frames per second; zero or less: the display's rate
    int vSyncCount = 1;          // 0: the game does not ask for vertical sync
    int displayRefreshRate = 0;  // Hz; 0 when the display does not say

    bool operator==(const FrameRateRequest&) const = default;
};

class FramePacer {
  public:
    // The rate used when neither the game nor the display gives one.
    static constexpr int kDefaultRate = 60;
    // A display this close to the target (Hz) paces the frames at the target.
    static constexpr int kRefreshTolerance = 1;

    // Whether the swap should wait for the display under this request.
    static bool wantsVsync(const FrameRateRequest& request);
    // The frames per second the loop aims at under this request.
    static int rate(const FrameRateRequest& request);

    // Starts pacing at `now`; `vsyncOn` tells whether the swap interval took.
    void start(const FrameRateRequest& request, bool vsyncOn, double now);
    const FrameRateRequest& request() const { return request_; }
    // Seconds to sleep after a frame that ends at `now`, before the next one starts.
    double waitAfterFrame(double now);

  private:
    FrameRateRequest request_;
    double period_ = 1.0 / kDefaultRate;
    bool vsync_ = false;
    double due_ = 0.0;        // when the next frame starts on the schedule
    double lastStart_ = 0.0;  // when the frame that just ended started
};

}  // namespace platform
