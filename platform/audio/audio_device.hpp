#pragma once
// What a sound device does for the audio layer: it holds decoded clips and plays voices
// of them, each with its own gain, pitch and looping, and can hold everything still
// (a hidden page, a minimised window) and go on from where it was. The OpenAL device
// plays on the desktop and in the browser; the recording device keeps a log instead.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/sound_clip.hpp"

namespace platform {

using ClipId = int;             // 0 or more; -1 is no clip
using VoiceId = std::uint64_t;  // 0 is no voice

struct VoiceStart {
    float gain = 1.0f;   // 0..1 of full scale
    float pitch = 1.0f;  // playback speed; 2 is an octave up
    bool loop = false;
};

class AudioDevice {
  public:
    virtual ~AudioDevice() = default;
    // The device can play (an OpenAL device without an output cannot).
    virtual bool ok() const = 0;
    // Keeps the clip for voices; the name goes with every voice of it (the log's).
    virtual ClipId addClip(const std::string& name, std::shared_ptr<const SoundClip> clip) = 0;
    // Starts a voice at `now` (seconds of real time since the start); 0 when none could
    // start. A voice that is not looping ends by itself.
    virtual VoiceId play(ClipId clip, const VoiceStart& start, double now) = 0;
    virtual void setGain(VoiceId voice, float gain) = 0;
    virtual void stop(VoiceId voice) = 0;
    // The voice is still sounding (or held by a suspension).
    virtual bool playing(VoiceId voice) const = 0;
    // Holds every voice where it is (true) or lets them go on (false).
    virtual void setSuspended(bool suspended) = 0;
    // Once per frame, with the real time it took.
    virtual void advance(float /*realDeltaTime*/) {}
};

}  // namespace platform
