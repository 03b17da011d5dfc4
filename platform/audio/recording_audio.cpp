/*
 * Stands in for a sound output by keeping voices as plain data. play() records and logs the start
 * and adds a voice, and advance() moves each voice through its clip by the frame's real time,
 * dropping those that reach their end. Once startMix() has set a rate, advance() also appends that
 * time's samples to the mix, which mixedClip() turns into 16-bit sound. Clips are kept for the
 * object's life, so a voice can refer to its clip by index.
 */
#include "platform/audio/recording_audio.hpp"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

#include <nlohmann/json.hpp>

#include "platform/core/float_text.hpp"

namespace platform {

namespace {

// Milliseconds are as fine as a log of sounds needs: "1.25", "0.017".
std::string seconds(double t) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", t);
    // The text has a decimal point, so trimming zeros stops there at the latest: "10.000" becomes
    // "10." and then "10". A tiny negative such as -0.0001 ends as "-0" and is given as "0".
    std::string s(text);
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s == "-0" ? "0" : s;
}

}  // namespace

std::string soundStartedLine(const SoundStarted& start) {
    std::string line =
        "{\"t\":" + seconds(start.t) + ",\"sound\":" + nlohmann::json(start.sound).dump() +
        ",\"gain\":" + shortestFloat(start.gain) + ",\"pitch\":" + shortestFloat(start.pitch);
    if (start.loop) line += ",\"loop\":true";
    return line + "}";
}

RecordingAudio::~RecordingAudio() {
    if (log_) std::fclose(log_);
}

std::string RecordingAudio::logTo(const std::filesystem::path& file) {
    if (log_) std::fclose(log_);
    log_ = std::fopen(file.c_str(), "w");
    // With log_ null, play() goes on recording in memory and writes no lines.
    if (!log_) return std::strerror(errno);
    return {};
}

ClipId RecordingAudio::addClip(const std::string& name, std::shared_ptr<const SoundClip> clip) {
    // Later steps divide by the sample rate and take remainders by the frame count, so neither may
    // be zero.
    if (!clip || clip->frames() == 0 || clip->sampleRate <= 0) return -1;
    clips_.push_back({name, std::move(clip)});
    return static_cast<ClipId>(clips_.size() - 1);
}

VoiceId RecordingAudio::play(ClipId clip, const VoiceStart& start, double now) {
    if (clip < 0 || static_cast<std::size_t>(clip) >= clips_.size()) return 0;
    const SoundStarted record{now, clips_[static_cast<std::size_t>(clip)].name, start.gain,
                              start.pitch, start.loop};
    started_.push_back(record);
    if (log_) {
        const std::string line = soundStartedLine(record) + "\n";
        std::fputs(line.c_str(), log_);
        std::fflush(log_);
    }
    const VoiceId id = nextVoice_++;
    // The record above keeps the pitch as asked; the voice gets at least 0.01, so it moves forward
    // and a voice without loop comes to its end.
    voices_.push_back({id, clip, start.gain, std::max(start.pitch, 0.01f), start.loop, 0.0});
    return id;
}

void RecordingAudio::setGain(VoiceId voice, float gain) {
    for (Playing& v : voices_)
        if (v.id == voice) v.gain = gain;
}

void RecordingAudio::stop(VoiceId voice) {
    std::erase_if(voices_, [voice](const Playing& v) { return v.id == voice; });
}

bool RecordingAudio::playing(VoiceId voice) const {
    return std::any_of(voices_.begin(), voices_.end(),
                       [voice](const Playing& v) { return v.id == voice; });
}

float RecordingAudio::sampleAt(const SoundClip& clip, double frame, bool loop) const {
    const std::size_t frames = clip.frames();
    const auto whole = static_cast<std::size_t>(frame);
    const float share = static_cast<float>(frame - static_cast<double>(whole));
    auto at = [&](std::size_t f) -> float {
        // Interpolation reads one frame ahead, which at the end of a clip lies outside it: a loop
        // blends into its first frame, another voice into silence.
        if (f >= frames) {
            if (!loop) return 0.0f;
            f %= frames;
        }
        float sum = 0.0f;
        for (int c = 0; c < clip.channels; ++c)
            sum += clip.samples[f * static_cast<std::size_t>(clip.channels) +
                                static_cast<std::size_t>(c)];
        // Full scale is 32768 for each channel, so a stereo frame of 16384 and 0 gives 0.25.
        return sum / (32768.0f * static_cast<float>(clip.channels));
    };
    // Frame 2.25 is three quarters of frame 2 and one quarter of frame 3.
    return at(whole) * (1.0f - share) + at(whole + 1) * share;
}

void RecordingAudio::advance(float realDeltaTime) {
    const double dt = std::max(0.0, static_cast<double>(realDeltaTime));
    std::size_t samples = 0;
    if (mixRate_ > 0) {
        // Counting from rounded totals keeps rounding errors from adding up: at 44100, steps of
        // 0.0001 s reach totals of 4, 9 and 13, adding 4, 5 and 4 samples.
        const auto before = static_cast<std::size_t>(std::llround(mixedSeconds_ * mixRate_));
        mixedSeconds_ += dt;
        samples = static_cast<std::size_t>(std::llround(mixedSeconds_ * mixRate_)) - before;
    }
    const std::size_t first = mix_.size();
    mix_.resize(first + samples, 0.0f);
    // The zeros just appended stay as silence for this time, while the voices keep their places.
    if (suspended_) return;
    for (Playing& v : voices_) {
        const SoundClip& clip = *clips_[static_cast<std::size_t>(v.clip)].clip;
        // Clip frames passed in one real second; a 22050 clip at pitch 2 moves one frame for each
        // sample of a 44100 mix.
        const double step = clip.sampleRate * static_cast<double>(v.pitch);
        for (std::size_t i = 0; i < samples; ++i) {
            const double frame = v.frame + step * static_cast<double>(i) / mixRate_;
            if (!v.loop && frame >= static_cast<double>(clip.frames())) break;
            mix_[first + i] += v.gain * sampleAt(clip, std::fmod(frame, clip.frames()), v.loop);
        }
        v.frame += step * dt;
        if (v.loop) v.frame = std::fmod(v.frame, static_cast<double>(clip.frames()));
    }
    // Clipping waits until all voices are summed, so loud ones can still cancel each other.
    for (std::size_t i = first; i < mix_.size(); ++i) mix_[i] = std::clamp(mix_[i], -1.0f, 1.0f);
    // Ended voices go after mixing, so their last samples are heard; this works without a mix too.
    std::erase_if(voices_, [this](const Playing& v) {
        return !v.loop && v.frame >= static_cast<double>(
                                         clips_[static_cast<std::size_t>(v.clip)].clip->frames());
    });
}

std::vector<RecordingAudio::Voice> RecordingAudio::voices() const {
    std::vector<Voice> out;
    for (const Playing& v : voices_) {
        const SoundClip& clip = *clips_[static_cast<std::size_t>(v.clip)].clip;
        out.push_back({v.id, clips_[static_cast<std::size_t>(v.clip)].name, v.gain, v.pitch, v.loop,
                       v.frame / clip.sampleRate});
    }
    return out;
}

void RecordingAudio::startMix(int sampleRate) {
    // A rate of at least 1 turns mixing on, as advance() takes 0 to mean no mix.
    mixRate_ = std::max(sampleRate, 1);
    mixedSeconds_ = 0.0;
    mix_.clear();
}

SoundClip RecordingAudio::mixedClip() const {
    SoundClip clip;
    clip.sampleRate = mixRate_;
    clip.channels = 1;
    clip.samples.reserve(mix_.size());
    // The mix lies within -1 and 1, so scaling by 32767 fits 16 bits at both ends.
    for (float s : mix_)
        clip.samples.push_back(static_cast<std::int16_t>(std::lround(s * 32767.0f)));
    return clip;
}

}  // namespace platform
