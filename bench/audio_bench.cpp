// The audio layer's cost on the game thread per frame: the music ducking under a sting
// and a passenger's sound started every tenth frame (busier than play gets), through
// the OpenAL device (its mixing runs on OpenAL's own thread; ALSOFT_DRIVERS=null gives a
// machine without a sound card one) and the recording device; and the start-up's decoding.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "platform/audio/audio.hpp"
#include "platform/audio/openal/openal_audio.hpp"
#include "platform/audio/recording_audio.hpp"
#include "platform/audio/sound_clip.hpp"
#include "platform/core/resources.hpp"

namespace {

void busyFrames(benchmark::State& state, platform::AudioDevice& device) {
    platform::ScopedAudioDevice installed(device);
    platform::Audio& audio = platform::audio();
    audio.preload({"board", "win", "music"});
    audio.playMusic("music", 0.4f);
    long frame = 0;
    for (auto _ : state) {
        if (frame % 10 == 0) audio.play("board", 0.7f, 1.26f);
        if (frame % 240 == 0) audio.duckMusic(1.0f);
        audio.frame(1.0f / 60.0f);
        ++frame;
    }
    audio.stopMusic();
}

void BM_AudioFrameOpenAl(benchmark::State& state) {
    platform::OpenAlAudio device;
    if (!device.ok()) {
        state.SkipWithError("no sound output on this machine");
        return;
    }
    busyFrames(state, device);
}
BENCHMARK(BM_AudioFrameOpenAl)->Unit(benchmark::kMicrosecond);

void BM_AudioFrameRecording(benchmark::State& state) {
    platform::RecordingAudio device;
    busyFrames(state, device);
}
BENCHMARK(BM_AudioFrameRecording)->Unit(benchmark::kMicrosecond);

// What the start-up spends decoding every shipped sound (the loading screen shows meanwhile).
void BM_DecodeShippedSounds(benchmark::State& state) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(platform::assets::path("sounds")))
        if (entry.path().extension() == ".ogg") files.push_back(entry.path());
    std::size_t samples = 0;
    for (auto _ : state) {
        for (const auto& file : files) {
            const platform::SoundResult sound = platform::loadSound(file);
            samples += sound ? sound.clip->samples.size() : 0;
        }
    }
    benchmark::DoNotOptimize(samples);
    state.counters["files"] = static_cast<double>(files.size());
}
BENCHMARK(BM_DecodeShippedSounds)->Unit(benchmark::kMillisecond);

}  // namespace
