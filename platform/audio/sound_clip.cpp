/*
 * Turns the bytes of a sound file into interleaved 16-bit samples, and writes such samples back
 * out as a WAV. loadSound reads a file and hands its bytes to decodeSound, which picks a decoder
 * by the first four bytes. Both decoders put the channel count and rate through the same check,
 * refuse sounds over the length cap or without samples, and report failure as a text beside an
 * empty clip. No state outlives a call, and a returned clip owns its samples.
 */
#include "platform/audio/sound_clip.hpp"

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/files/data_limits.hpp"
#include "platform/files/file_service.hpp"

#define STB_VORBIS_HEADER_ONLY
#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#include <stb/stb_vorbis.h>

namespace platform {

namespace {

constexpr int kLowestRate = 8000;
constexpr int kHighestRate = 96000;

// An empty string means the format is accepted. Passing also guarantees that channels and rate are
// above zero, which the decoders rely on when they divide by them.
std::string checkFormat(int channels, int rate) {
    if (channels < 1 || channels > 2)
        return std::to_string(channels) + " channels; sounds are mono or stereo";
    if (rate < kLowestRate || rate > kHighestRate)
        return "sample rate " + std::to_string(rate) + " Hz is not in " +
               std::to_string(kLowestRate) + ".." + std::to_string(kHighestRate);
    return {};
}

std::string tooLong(double seconds) {
    return "the sound lasts " + std::to_string(static_cast<int>(seconds)) + " s, longer than " +
           std::to_string(static_cast<int>(kMaxSoundSeconds)) + " s";
}

SoundResult decodeVorbis(std::span<const std::uint8_t> bytes) {
    int error = 0;
    struct Closer {
        void operator()(stb_vorbis* v) const { stb_vorbis_close(v); }
    };
    // The decoder reads straight from `bytes` without copying them, so the span must stay valid
    // until the decoder is closed. The unique_ptr closes it on every return below.
    std::unique_ptr<stb_vorbis, Closer> vorbis(
        stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &error, nullptr));
    if (!vorbis)
        return {std::nullopt,
                "not a readable Ogg Vorbis stream (error " + std::to_string(error) + ")"};
    const stb_vorbis_info info = stb_vorbis_get_info(vorbis.get());
    const int rate = static_cast<int>(info.sample_rate);
    if (std::string problem = checkFormat(info.channels, rate); !problem.empty())
        return {std::nullopt, problem};
    // The length the stream claims bounds what is allocated up front; decoding stops at
    // the cap whatever the stream holds.
    const std::size_t maxFrames = static_cast<std::size_t>(kMaxSoundSeconds * rate);
    // At 48000 Hz the cap is 120 * 48000 = 5,760,000 frames. The claim is only a first filter: a
    // stream that holds more than it claims is caught inside the loop.
    const std::size_t claimed = stb_vorbis_stream_length_in_samples(vorbis.get());
    if (claimed > maxFrames) return {std::nullopt, tooLong(static_cast<double>(claimed) / rate)};

    SoundClip clip;
    clip.sampleRate = rate;
    clip.channels = info.channels;
    clip.samples.reserve(claimed * static_cast<std::size_t>(info.channels));
    std::vector<short> chunk(4096 * static_cast<std::size_t>(info.channels));
    for (;;) {
        // The size passed in counts shorts over all channels, while the result counts frames per
        // channel, hence the multiplication by the channel count when appending.
        const int got = stb_vorbis_get_samples_short_interleaved(
            vorbis.get(), info.channels, chunk.data(), static_cast<int>(chunk.size()));
        if (got <= 0) break;
        clip.samples.insert(clip.samples.end(), chunk.begin(),
                            chunk.begin() + static_cast<std::ptrdiff_t>(got) * info.channels);
        // Checked after each append, so the clip overshoots the cap by at most one chunk of 4096
        // frames before it is dropped.
        if (clip.frames() > maxFrames) return {std::nullopt, tooLong(clip.seconds())};
    }
    if (clip.samples.empty()) return {std::nullopt, "the Ogg Vorbis stream holds no sound"};
    return {std::move(clip), {}};
}

std::uint32_t le32(const std::uint8_t* p) {
    // Lowest byte first, whatever the host's byte order: 44 AC 00 00 in hex gives 0xAC44 = 44100.
    // Each byte is widened to unsigned before its shift, so the top one cannot run into a sign
    // bit.
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
           std::uint32_t{p[3]} << 24;
}
std::uint16_t le16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

SoundResult decodeWav(std::span<const std::uint8_t> bytes) {
    // The RIFF size in bytes 4 to 7 is not consulted; the chunk walk is bounded by the real length
    // of the span.
    if (bytes.size() < 12 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return {std::nullopt, "a RIFF file that is not WAVE"};
    int channels = 0, rate = 0, bits = 0;
    bool haveFormat = false;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::uint8_t* head = bytes.data() + at;
        const std::size_t size = le32(head + 4);
        const std::size_t body = at + 8;
        // Compared by subtraction so that a huge size cannot overflow a sum. The loop condition
        // ensures body is not past the end, so the difference does not wrap.
        if (size > bytes.size() - body) return {std::nullopt, "a WAV chunk runs past the file"};
        if (std::memcmp(head, "fmt ", 4) == 0) {
            if (size < 16) return {std::nullopt, "the WAV format chunk is too short"};
            const std::uint8_t* f = bytes.data() + body;
            // Tag 1 is integer PCM; other tags are refused, the extensible form included, even
            // when their samples are 16-bit.
            if (le16(f) != 1) return {std::nullopt, "a WAV that is not plain PCM"};
            channels = le16(f + 2);
            // A rate too large for int turns negative here and is then refused by checkFormat.
            rate = static_cast<int>(le32(f + 4));
            bits = le16(f + 14);
            haveFormat = true;
        } else if (std::memcmp(head, "data", 4) == 0) {
            if (!haveFormat) return {std::nullopt, "WAV data before its format"};
            if (std::string problem = checkFormat(channels, rate); !problem.empty())
                return {std::nullopt, problem};
            if (bits != 8 && bits != 16)
                return {std::nullopt, std::to_string(bits) + "-bit samples; WAVs are 8 or 16 bit"};
            const std::size_t width = static_cast<std::size_t>(bits / 8);
            const std::size_t count = size / width;
            // count covers all channels: 88200 stereo samples at 44100 Hz are 88200 / 2 / 44100 =
            // 1 second.
            const double seconds = static_cast<double>(count) / channels / rate;
            if (seconds > kMaxSoundSeconds) return {std::nullopt, tooLong(seconds)};
            SoundClip clip;
            clip.sampleRate = rate;
            clip.channels = channels;
            // Drops an incomplete last frame, so five stereo samples become four.
            clip.samples.resize(count - count % static_cast<std::size_t>(channels));
            const std::uint8_t* p = bytes.data() + body;
            for (std::size_t i = 0; i < clip.samples.size(); ++i) {
                // 8-bit WAV samples are unsigned around 128, so 0 becomes -32768, 128 becomes 0
                // and 255 becomes 32512.
                clip.samples[i] = width == 2 ? static_cast<std::int16_t>(le16(p + 2 * i))
                                             : static_cast<std::int16_t>((int{p[i]} - 128) * 256);
            }
            if (clip.samples.empty()) return {std::nullopt, "the WAV holds no sound"};
            return {std::move(clip), {}};
        }
        at = body + size + (size & 1);  // chunks are padded to an even size
    }
    return {std::nullopt, "a WAV without sound data"};
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
// Byte by byte: GCC 12 at -O3 takes a range insert into the reserved buffer for an overflow
// (a false -Wstringop-overflow that -Werror turns into a failed build).
void putTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

}  // namespace

SoundResult decodeSound(std::span<const std::uint8_t> bytes) {
    // The size test comes first so that memcmp never reads past a short input, which ends in the
    // error below.
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) return decodeVorbis(bytes);
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "RIFF", 4) == 0) return decodeWav(bytes);
    return {std::nullopt, "neither Ogg Vorbis nor WAV"};
}

SoundResult loadSound(const std::filesystem::path& file) {
    files::ReadResult read = files::readFile(file, limits::kMaxSoundFileBytes);
    if (!read) return {std::nullopt, read.problem};
    return decodeSound(files::asBytes(read.bytes));
}

std::vector<std::uint8_t> encodeWav(const SoundClip& clip) {
    // Two bytes per sample, so the data size is even and needs no pad byte. A clip of 100 stereo
    // frames has 400 data bytes, a RIFF size of 436 and a file of 444.
    const auto dataBytes = static_cast<std::uint32_t>(clip.samples.size() * 2);
    const auto channels = static_cast<std::uint16_t>(clip.channels);
    const auto rate = static_cast<std::uint32_t>(clip.sampleRate);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field: the 44 header bytes less 8.
    put32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, 1);
    put16(out, channels);
    put32(out, rate);
    // Bytes per second, then bytes per frame: 48000 Hz stereo gives 192000 and 4.
    put32(out, rate * channels * 2);
    put16(out, static_cast<std::uint16_t>(channels * 2));
    put16(out, 16);
    putTag(out, "data");
    put32(out, dataBytes);
    for (std::int16_t s : clip.samples) put16(out, static_cast<std::uint16_t>(s));
    return out;
}

}  // namespace platform
