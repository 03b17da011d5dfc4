#pragma once
// Device haptics: one vibration of a duration and amplitude, or a waveform of segments
// played once. Amplitudes run from 0 (a pause) to 255.

#include <vector>

namespace platform {

struct HapticSegment {
    int durationMs = 0;
    int amplitude = 0;  // 0..255; 0 is a pause
    bool operator==(const HapticSegment&) const = default;
};
using HapticWaveform = std::vector<HapticSegment>;

class Haptics {
  public:
    virtual ~Haptics() = default;
    virtual void vibrate(int durationMs, int amplitude) = 0;
    // Plays the segments once, in order, replacing whatever is playing.
    virtual void playWaveform(const HapticWaveform& waveform) = 0;
    // Called once per frame with the real frame time, for devices that sequence segments.
    virtual void onFrame(float /*realDeltaTime*/) {}
};

// The waveform as on/off durations for a device without amplitude control: alternating
// vibrate and pause lengths starting with a vibration (a leading pause becomes a 0 ms
// vibration), neighbouring segments of the same kind merged, empty segments dropped.
std::vector<int> onOffPattern(const HapticWaveform& waveform);

}  // namespace platform
