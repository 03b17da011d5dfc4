/*
 * Plays clips through OpenAL, with one buffer for each clip and a pool of sources made once in the
 * constructor. play() picks a source, loads the clip's buffer and stamps it with a fresh voice id;
 * the other calls look the source up by that id and do nothing when it is gone. OpenAL itself is
 * asked whether a source still sounds, so a voice that ends needs no cleanup. If no output or
 * context can be had, the pointers stay null, ok() is false and play() returns 0.
 */
#include "platform/audio/openal/openal_audio.hpp"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>

#include "platform/core/log.hpp"

namespace platform {

namespace {
using PauseDevice = void (*)(ALCdevice*);
}  // namespace

struct OpenAlAudio::State {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    PauseDevice pauseDevice = nullptr;
    PauseDevice resumeDevice = nullptr;
    std::vector<ALuint> buffers;
    struct Source {
        ALuint name = 0;
        VoiceId voice = 0;  // the voice on it, 0 when free
        bool loop = false;
        std::uint64_t started = 0;  // order of starts, for giving way
    };
    std::vector<Source> sources;
    // Names to start again on resume: sources paused by setSuspended() and those given a voice
    // during the hold.
    std::vector<ALuint> heldByPause;  // sources paused one by one (no device pause)
    // Counts up from 1, since 0 means no voice; ids are not handed out twice, so an old id cannot
    // reach a source's later voice.
    VoiceId nextVoice = 1;
    std::uint64_t starts = 0;
    bool suspended = false;

    // A source given its first voice during a suspension is still AL_INITIAL; counting it as
    // sounding keeps play() from taking it for a free one.
    bool sounding(const Source& s) const {
        if (!s.voice) return false;
        ALint state = AL_STOPPED;
        alGetSourcei(s.name, AL_SOURCE_STATE, &state);
        return state == AL_PLAYING || state == AL_PAUSED || (state == AL_INITIAL && suspended);
    }
    Source* find(VoiceId voice) {
        // Free sources carry voice 0, so a search for 0 must be refused or it would match one of
        // them.
        for (Source& s : sources)
            if (s.voice == voice && voice != 0) return &s;
        return nullptr;
    }
};

OpenAlAudio::OpenAlAudio() : state_(std::make_unique<State>()) {
    State& s = *state_;
    s.device = alcOpenDevice(nullptr);
    if (!s.device) {
        log::info("no sound output here; the game plays silent");
        return;
    }
    s.context = alcCreateContext(s.device, nullptr);
    if (!s.context || !alcMakeContextCurrent(s.context)) {
        log::warning("the sound output gives no OpenAL context; the game plays silent");
        if (s.context) alcDestroyContext(s.context);
        alcCloseDevice(s.device);
        // Null pointers are what ok() and the destructor test, so neither touches the closed
        // device.
        s.context = nullptr;
        s.device = nullptr;
        return;
    }
    // The pause calls are an extension and have to be looked up at run time; without them the
    // pointers stay null and setSuspended() pauses source by source.
    if (alcIsExtensionPresent(s.device, "ALC_SOFT_pause_device")) {
        s.pauseDevice =
            reinterpret_cast<PauseDevice>(alcGetProcAddress(s.device, "alcDevicePauseSOFT"));
        s.resumeDevice =
            reinterpret_cast<PauseDevice>(alcGetProcAddress(s.device, "alcDeviceResumeSOFT"));
    }
    for (int i = 0; i < kSources; ++i) {
        ALuint name = 0;
        alGenSources(1, &name);
        // An output may grant fewer sources than kSources; the pool is then as large as it allows,
        // and ok() needs at least one.
        if (alGetError() != AL_NO_ERROR) break;
        // Every sound is heard as it is, wherever the listener is.
        alSourcei(name, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(name, AL_POSITION, 0.0f, 0.0f, 0.0f);
        alSourcef(name, AL_ROLLOFF_FACTOR, 0.0f);
        s.sources.push_back({name, 0, false, 0});
    }
    log::info("sound output: " + outputName());
}

OpenAlAudio::~OpenAlAudio() {
    State& s = *state_;
    if (!s.context) return;
    // Order matters: OpenAL refuses to delete a buffer still attached to a source, and to close a
    // device that still has a context.
    for (const State::Source& source : s.sources) {
        alSourceStop(source.name);
        alDeleteSources(1, &source.name);
    }
    if (!s.buffers.empty())
        alDeleteBuffers(static_cast<ALsizei>(s.buffers.size()), s.buffers.data());
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(s.context);
    alcCloseDevice(s.device);
}

bool OpenAlAudio::ok() const {
    return state_->context != nullptr && !state_->sources.empty();
}

std::string OpenAlAudio::outputName() const {
    if (!state_->device) return {};
    const ALCchar* name = alcGetString(state_->device, ALC_DEVICE_SPECIFIER);
    return name ? name : "";
}

ClipId OpenAlAudio::addClip(const std::string& name, std::shared_ptr<const SoundClip> clip) {
    if (!ok() || !clip || clip->samples.empty()) return -1;
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    // The size is in bytes, two for each 16-bit sample over all channels: 44100 mono samples give
    // 88200.
    alBufferData(buffer, clip->channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16,
                 clip->samples.data(), static_cast<ALsizei>(clip->samples.size() * 2),
                 clip->sampleRate);
    if (alGetError() != AL_NO_ERROR) {
        log::warning("sound \"" + name + "\" does not fit the sound output; not played");
        alDeleteBuffers(1, &buffer);
        return -1;
    }
    state_->buffers.push_back(buffer);
    // The id is the buffer's index, which stays valid because buffers are only added until the
    // destructor.
    return static_cast<ClipId>(state_->buffers.size() - 1);
}

VoiceId OpenAlAudio::play(ClipId clip, const VoiceStart& start, double) {
    State& s = *state_;
    if (!ok() || clip < 0 || static_cast<std::size_t>(clip) >= s.buffers.size()) return 0;
    State::Source* chosen = nullptr;
    for (State::Source& source : s.sources) {
        if (!s.sounding(source)) {
            chosen = &source;
            break;
        }
    }
    if (!chosen) {
        // All busy: the oldest effect gives way.
        for (State::Source& source : s.sources) {
            // Loops are passed over: with starts 5, 2 (a loop) and 3, the source started third is
            // taken. If every source loops, nothing is chosen and the new sound does not start.
            if (source.loop) continue;
            if (!chosen || source.started < chosen->started) chosen = &source;
        }
    }
    if (!chosen) return 0;
    // OpenAL rejects a buffer change on a playing or paused source, so it is stopped first.
    alSourceStop(chosen->name);
    alSourcei(chosen->name, AL_BUFFER,
              static_cast<ALint>(s.buffers[static_cast<std::size_t>(clip)]));
    alSourcef(chosen->name, AL_GAIN, start.gain);
    alSourcef(chosen->name, AL_PITCH, std::clamp(start.pitch, 0.5f, 2.0f));
    alSourcei(chosen->name, AL_LOOPING, start.loop ? AL_TRUE : AL_FALSE);
    // The new id also cuts off the displaced voice: setGain() and stop() with its old id now find
    // nothing.
    chosen->voice = s.nextVoice++;
    chosen->loop = start.loop;
    chosen->started = ++s.starts;
    if (s.suspended && !s.pauseDevice) {
        // Held with the others until the game shows again.
        s.heldByPause.push_back(chosen->name);
    } else {
        // Reached during a suspension too when the whole device is paused; the source then makes
        // no progress until the device resumes.
        alSourcePlay(chosen->name);
    }
    return chosen->voice;
}

void OpenAlAudio::setGain(VoiceId voice, float gain) {
    if (State::Source* source = state_->find(voice)) alSourcef(source->name, AL_GAIN, gain);
}

void OpenAlAudio::stop(VoiceId voice) {
    if (State::Source* source = state_->find(voice)) {
        alSourceStop(source->name);
        // Otherwise the resume would start a stopped voice again.
        std::erase(state_->heldByPause, source->name);
        source->voice = 0;
        source->loop = false;
    }
}

bool OpenAlAudio::playing(VoiceId voice) const {
    const State::Source* source = state_->find(voice);
    return source && state_->sounding(*source);
}

void OpenAlAudio::setSuspended(bool suspended) {
    State& s = *state_;
    if (!ok() || suspended == s.suspended) return;
    s.suspended = suspended;
    if (s.pauseDevice && s.resumeDevice) {
        (suspended ? s.pauseDevice : s.resumeDevice)(s.device);
        return;
    }
    if (suspended) {
        for (const State::Source& source : s.sources) {
            ALint state = AL_STOPPED;
            alGetSourcei(source.name, AL_SOURCE_STATE, &state);
            // Sources that have already ended are left out, or the resume would play them again
            // from the start.
            if (state == AL_PLAYING) {
                alSourcePause(source.name);
                s.heldByPause.push_back(source.name);
            }
        }
    } else {
        // A paused source goes on from where it was; one first given its voice during the hold
        // starts at the beginning.
        for (ALuint name : s.heldByPause) alSourcePlay(name);
        s.heldByPause.clear();
    }
}

}  // namespace platform
