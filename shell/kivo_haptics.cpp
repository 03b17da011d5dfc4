// Kivo::PlayHaptic: the haptic types as device vibrations, paced by the controller's gate.

#include "board/game_manager.hpp"
#include "platform/device/common/device.hpp"
#include "shell/kivo.hpp"

namespace carpool {

namespace {

// Base lengths (ms) and amplitudes the waveforms are built from.
constexpr int kLight = 20, kMedium = 40, kHeavy = 80;
constexpr int kLightAmp = 40, kMediumAmp = 120, kHeavyAmp = 255;

// Each segment is a length in ms and an amplitude, and amplitude 0 makes a pause. Every pattern
// opens with an empty {0, 0} segment, so the first buzz starts at once. Success, for example, is
// 20 ms at 40, a 20 ms pause, then 80 ms at 255: 120 ms in all.
platform::HapticWaveform waveform(Kivo::HapticTypes type) {
    using T = Kivo::HapticTypes;
    switch (type) {
        case T::Success:
            return {{0, 0}, {kLight, kLightAmp}, {kLight, 0}, {kHeavy, kHeavyAmp}};
        case T::Warning:
            return {{0, 0}, {kHeavy, kHeavyAmp}, {kLight, 0}, {kMedium, kMediumAmp}};
        case T::Failure:
            return {{0, 0},      {kMedium, kMediumAmp}, {kLight, 0}, {kMedium, kMediumAmp},
                    {kLight, 0}, {kHeavy, kHeavyAmp},   {kLight, 0}, {kLight, kLightAmp}};
        case T::LightImpact:
            return {{0, 0}, {kLight, kLightAmp}};
        case T::MediumImpact:
            return {{0, 0}, {kMedium, kMediumAmp}};
        case T::HeavyImpact:
            return {{0, 0}, {kHeavy, kHeavyAmp}};
        // None and Selection have no pattern and would get an empty waveform; PlayHaptic handles
        // both before it calls this.
        default:
            return {};
    }
}

}  // namespace

void Kivo::PlayHaptic(HapticTypes haptic) {
    if (!GameManager::canPlayHaptic) return;
    // The gate closes before the type is looked at, so even None uses up the turn. Nothing in this
    // function opens it again.
    GameManager::canPlayHaptic = false;
    switch (haptic) {
        case HapticTypes::None:
            return;
        case HapticTypes::Selection:
            platform::device().haptics().vibrate(kLight, kLightAmp);
            return;
        default: {
            platform::HapticWaveform segments = waveform(haptic);
            if (!segments.empty()) platform::device().haptics().playWaveform(segments);
        }
    }
}

}  // namespace carpool
