#pragma once
// The sound device of the desktop and the browser: OpenAL (OpenAL Soft on Debian,
// emscripten's OpenAL over Web Audio in the page). Clips become OpenAL buffers; voices
// play on a fixed pool of sources, the oldest effect giving way when all are busy (the
// music is never taken). Suspending pauses the whole output device where the device
// can (ALC_SOFT_pause_device), else every sounding source.

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_device.hpp"

namespace platform {

class OpenAlAudio : public AudioDevice {
  public:
    // The default output; one that cannot be opened gives a device that plays nothing
    // (ok() false), with a log line.
    OpenAlAudio();
    ~OpenAlAudio() override;
    OpenAlAudio(const OpenAlAudio&) = delete;
    OpenAlAudio& operator=(const OpenAlAudio&) = delete;

    bool ok() const override;
    ClipId addClip(const std::string& name, std::shared_ptr<const SoundClip> clip) override;
    VoiceId play(ClipId clip, const VoiceStart& start, double now) override;
    void setGain(VoiceId voice, float gain) override;
    void stop(VoiceId voice) override;
    bool playing(VoiceId voice) const override;
    void setSuspended(bool suspended) override;

    // The output device's name, as OpenAL reports it.
    std::string outputName() const;

    static constexpr int kSources = 24;

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace platform
