#pragma once
// A sound held in memory as 16-bit PCM, and its decoding from the two forms the game
// ships: Ogg Vorbis (decoded by stb_vorbis) and uncompressed WAV. Sounds are the game's
// own assets, but a file is still checked against its size and length caps before
// anything is allocated for it.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {

struct SoundClip {
    int sampleRate = 0;
    int channels = 1;                   // 1 or 2, interleaved
    std::vector<std::int16_t> samples;  // frames × channels

    std::size_t frames() const { return channels > 0 ? samples.size() / channels : 0; }
    double seconds() const {
        return sampleRate > 0 ? static_cast<double>(frames()) / sampleRate : 0.0;
    }
};

// Either a clip or the reason there is none (a short text without the file name).
struct SoundResult {
    std::optional<SoundClip> clip;
    std::string error;

    explicit operator bool() const { return clip.has_value(); }
};

// The longest sound the game decodes; a music loop is well under it.
inline constexpr double kMaxSoundSeconds = 120.0;

// Decodes Ogg Vorbis (by its "OggS" signature) or a RIFF WAV of 8- or 16-bit PCM, mono
// or stereo.
SoundResult decodeSound(std::span<const std::uint8_t> bytes);
// Reads (at most limits::kMaxSoundFileBytes) and decodes a sound file.
SoundResult loadSound(const std::filesystem::path& file);

// A 16-bit PCM WAV file of the clip.
std::vector<std::uint8_t> encodeWav(const SoundClip& clip);

}  // namespace platform
