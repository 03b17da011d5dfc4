// Kivo::PlayHaptic: the haptic types as device vibrations, paced by the controller's gate.

#include "board/game_manager.hpp"
#include "platform/core/engine.hpp"
#include "platform/device/common/device.hpp"
#include "shell/kivo.hpp"

namespace carpool {

namespace {

// Base lengths (ms) and amplitudes the waveforms are built from.
constexpr int kLight = 20, kMedium = 40, kHeavy = 80;
constexpr int kLightAmp = 40, kMediumAmp = 120, kHeavyAmp = 255;

// Every pattern opens with a zero-length silent segment, and segments of amplitude 0 are the
// pauses between pulses. Selection and None get no pattern here, so callers have to expect an
// empty result.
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
        default:
            return {};
    }
}

// How much a haptic is felt: its vibration time weighted by amplitude.
int strength(Kivo::HapticTypes type) {
    // Selection is played as one short pulse, not from a waveform, so its weight is given here: 20
    // * 40 = 800, the same as LightImpact.
    if (type == Kivo::HapticTypes::Selection) return kLight * kLightAmp;
    int sum = 0;
    // Pauses add nothing. Success comes to 20 * 40 + 80 * 255 = 21200.
    for (const platform::HapticSegment& s : waveform(type)) sum += s.durationMs * s.amplitude;
    return sum;
}

// The haptic that last closed the gate, and in which engine's frame.
struct GateCloser {
    const platform::Engine* engine = nullptr;
    std::int64_t frame = -1;
    int strength = 0;
};
GateCloser& closer() {
    static GateCloser last;
    return last;
}

}  // namespace

void Kivo::PlayHaptic(HapticTypes haptic) {
    const platform::Engine* engine = platform::Engine::current();
    // Without an engine the frame is -1, and a closed gate then stays closed to every haptic.
    const std::int64_t frame = engine ? engine->time().frameCount : -1;
    if (!GameManager::canPlayHaptic) {
        const GateCloser& last = closer();
        // The engine is compared too, because two engines can reach the same frame number. The
        // comparison is strict: after a LightImpact (800) a Success (21200) of the same frame
        // passes, while a Selection (800) is dropped.
        const bool outweighs = engine && last.engine == engine && last.frame == frame &&
                               strength(haptic) > last.strength;
        if (!outweighs) return;
    }
    // None closes the gate as well, with strength 0, so another haptic of the same frame can still
    // play.
    GameManager::canPlayHaptic = false;
    closer() = {engine, frame, strength(haptic)};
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

void forgetHapticGateCloser() {
    // With the engine null again, no haptic can pass a closed gate by outweighing an earlier one.
    closer() = {};
}

}  // namespace carpool
