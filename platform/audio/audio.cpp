#include "platform/audio/audio.hpp"

#include <algorithm>

#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/resources.hpp"

namespace platform {

namespace {

// Where no device is installed: nothing sounds.
class SilentDevice : public AudioDevice {
  public:
    bool ok() const override { return false; }
    ClipId addClip(const std::string&, std::shared_ptr<const SoundClip>) override { return -1; }
    VoiceId play(ClipId, const VoiceStart&, double) override { return 0; }
    void setGain(VoiceId, float) override {}
    void stop(VoiceId) override {}
    bool playing(VoiceId) const override { return false; }
    void setSuspended(bool) override {}
};

SilentDevice& silent() {
    static SilentDevice device;
    return device;
}

std::shared_ptr<const SoundClip> decodeNamed(std::string_view name) {
    const std::string base = "sounds/" + std::string(name);
    std::string problem;
    // The first file that exists settles it: an .ogg that cannot be decoded ends the loop, and a
    // .wav of the same name is not tried.
    for (const char* extension : {".ogg", ".wav"}) {
        const std::filesystem::path file = assets::path(base + extension);
        std::error_code error;
        if (!std::filesystem::exists(file, error)) continue;
        SoundResult result = loadSound(file);
        if (result) return std::make_shared<const SoundClip>(std::move(*result.clip));
        problem = file.string() + ": " + result.error;
        break;
    }
    if (problem.empty()) problem = "no file " + base + ".ogg or .wav in " + assets::root().string();
    log::warning("sound \"" + std::string(name) + "\" cannot be played: " + problem);
    return nullptr;
}

}  // namespace

AudioDevice& Audio::device() {
    return device_ ? *device_ : silent();
}

const AudioDevice& Audio::device() const {
    return device_ ? *device_ : silent();
}

AudioDevice* Audio::install(AudioDevice* device) {
    AudioDevice* previous = device_;
    // Must come before device_ changes: the voice id belongs to the old device, which is left
    // without music and no longer held.
    if (music_.voice) this->device().stop(music_.voice);
    if (suspended_) this->device().setSuspended(false);
    // A new device starts from silence: no music, nothing ducked or held.
    device_ = device;
    // Clip ids are the old device's own, so they go; decoded_ stays and spares the new device a
    // second decode.
    onDevice_.clear();
    music_ = {};
    duckUntil_ = -1.0;
    duckShare_ = 1.0f;
    suspended_ = false;
    return previous;
}

ClipId Audio::clipOf(std::string_view name) {
    if (auto it = onDevice_.find(name); it != onDevice_.end()) return it->second;
    auto decoded = decoded_.find(name);
    if (decoded == decoded_.end())
        decoded = decoded_.emplace(std::string(name), decodeNamed(name)).first;
    // A sound that cannot be read is reported once and stays silent.
    const ClipId id = decoded->second ? device().addClip(std::string(name), decoded->second) : -1;
    // A -1 is kept as well, so a refused clip is not offered again until install() clears the map.
    onDevice_.emplace(std::string(name), id);
    return id;
}

void Audio::preload(const std::vector<std::string>& names) {
    for (const std::string& name : names) clipOf(name);
}

VoiceId Audio::play(std::string_view name, float gain, float pitch) {
    if (suspended_) return 0;
    const ClipId clip = clipOf(name);
    if (clip < 0) return 0;
    return device().play(clip, {std::clamp(gain, 0.0f, 1.0f), pitch, false}, now());
}

VoiceId Audio::playSting(std::string_view name, float gain) {
    const VoiceId voice = play(name, gain);
    if (voice) {
        auto decoded = decoded_.find(name);
        if (decoded != decoded_.end() && decoded->second)
            duckMusic(static_cast<float>(decoded->second->seconds()));
    }
    return voice;
}

void Audio::playMusic(std::string_view name, float gain) {
    // The new gain is ignored in this case.
    if (music_.name == name && musicPlaying()) return;
    stopMusic();
    const ClipId clip = clipOf(name);
    if (clip < 0) return;
    music_.name = std::string(name);
    music_.gain = std::clamp(gain, 0.0f, 1.0f);
    // Music begun during a duck starts low: gain 0.8 at a share of 0.25 plays at 0.2.
    music_.voice = device().play(clip, {music_.gain * duckShare_, 1.0f, true}, now());
}

void Audio::stopMusic() {
    if (music_.voice) device().stop(music_.voice);
    music_ = {};
}

bool Audio::musicPlaying() const {
    return music_.voice != 0 && device().playing(music_.voice);
}

void Audio::duckMusic(float seconds) {
    // The later end wins: a 3 s sting at 10 s and a 1 s one at 11 s keep the music low until 13 s.
    duckUntil_ = std::max(duckUntil_, now() + static_cast<double>(seconds));
}

void Audio::setSuspended(bool suspended) {
    if (suspended == suspended_) return;
    suspended_ = suspended;
    device().setSuspended(suspended);
}

double Audio::now() const {
    return clock_ ? clock_->unscaledTime : 0.0;
}

void Audio::frame(float realDeltaTime) {
    if (!suspended_) {
        const float target = now() < duckUntil_ ? kDuckedShare : 1.0f;
        // The share crosses 0.75 in 0.08 s going down (9.375 per second) and in 0.6 s coming back
        // (1.25 per second), so a 0.016 s frame lowers it by 0.15 or raises it by 0.02.
        const float rate =
            (1.0f - kDuckedShare) / (target < duckShare_ ? kDuckSeconds : kUnduckSeconds);
        const float step = rate * std::max(realDeltaTime, 0.0f);
        const float before = duckShare_;
        duckShare_ = target < duckShare_ ? std::max(target, duckShare_ - step)
                                         : std::min(target, duckShare_ + step);
        if (music_.voice && duckShare_ != before)
            device().setGain(music_.voice, music_.gain * duckShare_);
    }
    device().advance(realDeltaTime);
}

Audio& audio() {
    static Audio layer;
    return layer;
}

AudioFrames::AudioFrames(Engine& engine) : engine_(engine) {
    audio().setClock(&engine_.time());
}

AudioFrames::~AudioFrames() {
    // Another engine may have set its own clock since, and that one must stay.
    if (audio().clock() == &engine_.time()) audio().setClock(nullptr);
}

void AudioFrames::onFramePhase(FramePhase phase) {
    if (phase == FramePhase::Render) audio().frame(engine_.time().unscaledDeltaTime);
}

void attachAudio(Engine& engine) {
    engine.service<AudioFrames>();
}

}  // namespace platform
