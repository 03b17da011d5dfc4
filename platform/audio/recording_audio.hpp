#pragma once
// The sound device of headless runs and tests: it plays nothing out loud but records
// every sound started (when, which, at what gain and pitch), can write each start to a
// file as one JSON line, keeps the voices sounding now, and can mix what a player would
// hear into a mono track (for a WAV to listen to, and for tests that check silence).
// Voices move on by the real time of each frame; while suspended nothing moves and the
// mix is silent.

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_device.hpp"

namespace platform {

struct SoundStarted {
    double t = 0.0;  // seconds of real time since the start
    std::string sound;
    float gain = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
};

// {"t":1.25,"sound":"board","gain":0.8,"pitch":1.12}, with "loop":true for a loop.
std::string soundStartedLine(const SoundStarted& start);

class RecordingAudio : public AudioDevice {
  public:
    RecordingAudio() = default;
    ~RecordingAudio() override;
    RecordingAudio(const RecordingAudio&) = delete;
    RecordingAudio& operator=(const RecordingAudio&) = delete;

    bool ok() const override { return true; }
    ClipId addClip(const std::string& name, std::shared_ptr<const SoundClip> clip) override;
    VoiceId play(ClipId clip, const VoiceStart& start, double now) override;
    void setGain(VoiceId voice, float gain) override;
    void stop(VoiceId voice) override;
    bool playing(VoiceId voice) const override;
    void setSuspended(bool suspended) override { suspended_ = suspended; }
    void advance(float realDeltaTime) override;

    // Every start so far, in order.
    const std::vector<SoundStarted>& started() const { return started_; }
    // Appends each start from now on to the file, a line each, flushed at once; the
    // problem when the file cannot be opened, else empty.
    std::string logTo(const std::filesystem::path& file);

    struct Voice {
        VoiceId id = 0;
        std::string sound;
        float gain = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
        double seconds = 0.0;  // how far into its clip it has played
    };
    // The voices sounding (or held) now, oldest first.
    std::vector<Voice> voices() const;
    bool suspended() const { return suspended_; }

    // Mixes everything heard from now on at this rate (samples of -1..1, clipped).
    void startMix(int sampleRate = 44100);
    const std::vector<float>& mix() const { return mix_; }
    int mixRate() const { return mixRate_; }
    // The mix as a 16-bit clip (for a WAV file).
    SoundClip mixedClip() const;

  private:
    struct Clip {
        std::string name;
        std::shared_ptr<const SoundClip> clip;
    };
    struct Playing {
        VoiceId id;
        ClipId clip;
        float gain;
        float pitch;
        bool loop;
        double frame;  // position in the clip's frames
    };
    // The clip's sample at a fractional frame, channels averaged, linearly interpolated.
    float sampleAt(const SoundClip& clip, double frame, bool loop) const;

    std::vector<Clip> clips_;
    std::vector<Playing> voices_;
    std::vector<SoundStarted> started_;
    VoiceId nextVoice_ = 1;
    bool suspended_ = false;
    std::FILE* log_ = nullptr;
    int mixRate_ = 0;
    double mixedSeconds_ = 0.0;  // real time covered by the mix
    std::vector<float> mix_;
};

}  // namespace platform
