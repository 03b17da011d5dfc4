#pragma once
// Which of the browser's animation frames run a game frame. The browser calls back once
// per display refresh (60, 90, 120, 144 Hz...); the game asks for a frame rate and a
// vertical-sync count as on a phone. With vertical sync, or no rate asked for, every
// refresh runs a frame; otherwise frames run on a fixed schedule at the asked rate, so a
// 120 Hz display runs a 60 frames-per-second game every other refresh. It reads no clock:
// the loop passes the browser's time in seconds, so tests step it by hand.

#include <optional>

namespace platform {

class FrameGate {
  public:
    // A frame longer than this (a pause in the debugger, a page brought back) counts as
    // this long, so the game does not jump.
    static constexpr float kMaxFrameTime = 0.1f;
    // A refresh this early (a share of the period) still runs the frame that is due:
    // the browser's timestamps jitter around the display's period.
    static constexpr double kEarlyShare = 0.12;

    // The real time the game frame at `now` covers, or none when this refresh runs no
    // frame. The first frame, and the first after restart(), covers one period.
    std::optional<float> frameAt(double now, int targetFrameRate, int vSyncCount);
    // The next refresh starts the schedule afresh (after the page was hidden).
    void restart() { started_ = false; }

  private:
    bool started_ = false;
    double last_ = 0.0;  // when the last game frame ran
    double due_ = 0.0;   // when the next one is due on the schedule
};

}  // namespace platform
