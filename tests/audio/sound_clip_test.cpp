// Decoding the game's sound files: the shipped Ogg Vorbis sounds, WAVs written and read
// back, and files refused with the reason before anything is allocated for them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/sound_clip.hpp"

namespace platform {
namespace {

// The music loop is told from the effects by its file stem alone and gets its own length range:
// over 8 and under 60 s, against over 0.05 and under 3 s for the rest. A sound that fails to load
// ends the test at once, since the checks after it read the clip.
TEST(SoundClip, EveryShippedSoundDecodesAsAShortEffectOrTheMusicLoop) {
    const std::filesystem::path folder = std::filesystem::path(CARPOOL_SOURCE_ASSETS) / "sounds";
    int sounds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".ogg") continue;
        ++sounds;
        SCOPED_TRACE(entry.path().filename().string());
        const SoundResult result = loadSound(entry.path());
        ASSERT_TRUE(result) << result.error;
        EXPECT_EQ(result.clip->channels, 1);
        const bool music = entry.path().stem() == "music";
        EXPECT_GT(result.clip->seconds(), music ? 8.0 : 0.05);
        EXPECT_LT(result.clip->seconds(), music ? 60.0 : 3.0);
        // Not silent, and not clipped at full scale.
        int loudest = 0;
        // Widened to int before the abs, because 16 bits cannot hold the magnitude of -32768: it
        // counts as 32768 and fails the bound below, as 32767 does.
        for (std::int16_t s : result.clip->samples) loudest = std::max(loudest, std::abs(int{s}));
        EXPECT_GT(loudest, 8000);
        EXPECT_LT(loudest, 32767);
    }
    // Without a floor on the count, a folder with no Ogg files in it would pass with nothing
    // checked.
    EXPECT_GE(sounds, 11);
}

TEST(SoundClip, AWavWrittenReadsBackSampleForSample) {
    SoundClip clip;
    clip.sampleRate = 22050;
    clip.channels = 2;
    // Both ends of the 16-bit range and values either side of zero, so a slip in sign, scaling or
    // byte order changes at least one sample.
    clip.samples = {0, 1, -1, 32767, -32768, 1234, -4321, 7};
    const std::vector<std::uint8_t> bytes = encodeWav(clip);
    const SoundResult back = decodeSound(bytes);
    ASSERT_TRUE(back) << back.error;
    EXPECT_EQ(back.clip->sampleRate, 22050);
    EXPECT_EQ(back.clip->channels, 2);
    EXPECT_EQ(back.clip->samples, clip.samples);
    // Eight interleaved samples over two channels make four frames.
    EXPECT_EQ(back.clip->frames(), 4u);
}

// Encodes a small clip, then patches its header, so `dataBytes` (the length the data chunk claims)
// can differ from `present` (the bytes that follow the header). The offsets hold for a 44-byte
// header, with the data chunk straight after a 16-byte format chunk.
std::vector<std::uint8_t> wavWith(int channels, int rate, int bits, std::uint32_t dataBytes,
                                  std::size_t present) {
    SoundClip clip;
    clip.sampleRate = rate;
    clip.channels = channels;
    clip.samples.assign(4, 100);
    std::vector<std::uint8_t> bytes = encodeWav(clip);
    bytes[34] = static_cast<std::uint8_t>(bits);
    // The chunk length is little-endian: 1000 is written as E8 03 00 00.
    for (int i = 0; i < 4; ++i) bytes[40 + i] = static_cast<std::uint8_t>(dataBytes >> (8 * i));
    // The four samples already fill 8 bytes, so a `present` of 8 changes nothing; a larger one
    // pads with zeros, which are silent samples.
    bytes.resize(44 + present, 0);
    return bytes;
}

TEST(SoundClip, FilesThatAreNoSoundOfOursAreRefusedWithTheReason) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* error;
    };
    const std::vector<Case> cases = {
        {"text", {'h', 'e', 'l', 'l', 'o'}, "neither Ogg Vorbis nor WAV"},
        {"a broken Ogg", {'O', 'g', 'g', 'S', 0, 2, 0, 0}, "not a readable Ogg Vorbis stream"},
        {"three channels", wavWith(3, 8000, 16, 8, 8), "3 channels; sounds are mono or stereo"},
        {"a rate too low", wavWith(1, 100, 16, 8, 8), "sample rate 100 Hz is not in"},
        {"24-bit samples", wavWith(1, 8000, 24, 8, 8), "24-bit samples"},
        {"data past the end", wavWith(1, 8000, 16, 1000, 8), "a WAV chunk runs past the file"},
        // 121 s of sound, past the longest the game decodes.
        {"too long", wavWith(1, 8000, 16, 8000 * 2 * 121, 8000 * 2 * 121), "longer than 120 s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SoundResult result = decodeSound(c.bytes);
        EXPECT_FALSE(result);
        // Each `error` is a fragment looked for anywhere in the message, so the wording around it
        // can change without breaking the case.
        EXPECT_NE(result.error.find(c.error), std::string::npos) << result.error;
    }
}

}  // namespace
}  // namespace platform
