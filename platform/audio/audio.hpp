#pragma once
// The audio layer game code plays through: sound effects by name, one music loop that
// ducks under stings, and a hold on everything while the game is out of sight.
//
// `platform::audio()` is one per process. A backend installs its device (the OpenAL one
// on the desktop and in the browser, the recording one headless); with none installed
// nothing sounds. Sounds are the files assets/sounds/<name>.ogg (or .wav), decoded once
// on first use or by preload(). The engine service `AudioFrames` gives the layer its
// clock (the engine's real time) and moves it on once per frame, after drawing.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_device.hpp"
#include "platform/core/engine_service.hpp"

namespace platform {

class Engine;
struct Time;

class Audio {
  public:
    // How far the music falls under a sting, and how fast it goes and comes back.
    static constexpr float kDuckedShare = 0.25f;
    static constexpr float kDuckSeconds = 0.08f;
    static constexpr float kUnduckSeconds = 0.6f;

    AudioDevice& device();
    const AudioDevice& device() const;
    // Plays on this device from now on (null: nothing sounds); returns the one before.
    // It starts from silence: the music stops, nothing is ducked or held.
    AudioDevice* install(AudioDevice* device);

    // Decodes the sounds now, so the first time each plays costs no frame a decode.
    void preload(const std::vector<std::string>& names);
    // Starts an effect; 0 when it did not start (unknown sound, no device, held).
    VoiceId play(std::string_view name, float gain = 1.0f, float pitch = 1.0f);
    // An effect the music makes way for: it ducks for the sting's length.
    VoiceId playSting(std::string_view name, float gain = 1.0f);
    // Loops the music; the same music already playing goes on undisturbed.
    void playMusic(std::string_view name, float gain);
    void stopMusic();
    bool musicPlaying() const;
    VoiceId musicVoice() const { return music_.voice; }
    // Lowers the music for `seconds` (a sting's length) and then lets it come back.
    void duckMusic(float seconds);
    // The share of its gain the music has now (1 unless ducked).
    float musicShare() const { return duckShare_; }

    // Holds every voice where it is (the page hidden, the window minimised) or lets
    // them go on.
    void setSuspended(bool suspended);
    bool suspended() const { return suspended_; }

    // Seconds of real time since the engine started (the log's clock).
    double now() const;
    // One frame: the ducking moves on, and the device.
    void frame(float realDeltaTime);
    void setClock(const Time* clock) { clock_ = clock; }
    const Time* clock() const { return clock_; }

  private:
    ClipId clipOf(std::string_view name);

    AudioDevice* device_ = nullptr;
    std::map<std::string, std::shared_ptr<const SoundClip>, std::less<>> decoded_;
    std::map<std::string, ClipId, std::less<>> onDevice_;
    struct Music {
        std::string name;
        float gain = 1.0f;
        VoiceId voice = 0;
    } music_;
    double duckUntil_ = -1.0;
    float duckShare_ = 1.0f;
    bool suspended_ = false;
    const Time* clock_ = nullptr;
};

Audio& audio();

// Plays through a device for its scope, then puts back the one before.
class ScopedAudioDevice {
  public:
    explicit ScopedAudioDevice(AudioDevice& device) : previous_(audio().install(&device)) {}
    ~ScopedAudioDevice() { audio().install(previous_); }
    ScopedAudioDevice(const ScopedAudioDevice&) = delete;
    ScopedAudioDevice& operator=(const ScopedAudioDevice&) = delete;

  private:
    AudioDevice* previous_;
};

// Moves the audio layer on once per frame, by the engine's real time, after drawing.
class AudioFrames : public EngineService {
  public:
    explicit AudioFrames(Engine& engine);
    ~AudioFrames() override;
    void onFramePhase(FramePhase phase) override;

  private:
    Engine& engine_;
};

void attachAudio(Engine& engine);

}  // namespace platform
