/*
 * Flattens a waveform into durations whose position tells their kind: even indexes vibrate, odd
 * ones pause.
 */
#include "platform/device/common/haptics.hpp"

namespace platform {

std::vector<int> onOffPattern(const HapticWaveform& waveform) {
    std::vector<int> pattern;
    bool lastOn = false;  // the slot before the first is an (empty) pause
    for (const HapticSegment& segment : waveform) {
        if (segment.durationMs <= 0) continue;
        bool on = segment.amplitude > 0;
        if (pattern.empty()) {
            // Pause 100, then 50 at amplitude 200, 30 at 80 and pause 20 gives 0, 100, 80, 20.
            if (!on) pattern.push_back(0);
            pattern.push_back(segment.durationMs);
        } else if (on == lastOn) {
            pattern.back() += segment.durationMs;
        } else {
            pattern.push_back(segment.durationMs);
        }
        lastOn = on;
    }
    return pattern;
}

}  // namespace platform
