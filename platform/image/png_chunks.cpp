/*
 * Walks the chunks of a PNG held in memory and refuses a malformed or oversized one with a short
 * text, before a full decoder is given the data. One pass over the chunks records the header
 * fields and joins the image data; the pixel format, the expected raw size and a trial inflate are
 * then checked in that order, each relying on the ones before. The inflated bytes are dropped:
 * only the verdict and the header's width and height reach the caller.
 */
#include "platform/image/png_chunks.hpp"

#include <stb/stb_image.h>

#include <array>
#include <cctype>
#include <climits>
#include <vector>

namespace platform::png {

namespace {

constexpr std::size_t kSignatureBytes = 8;
// Length and type before each chunk's data, and with the checksum after it.
constexpr std::size_t kChunkStartBytes = 8;
constexpr std::size_t kChunkFrameBytes = 12;

std::uint32_t bigEndian(const std::uint8_t* p) {
    // Each byte is widened before its shift, since a byte of 128 or more moved up 24 places would
    // not fit a signed int. The bytes 0, 0, 1, 0 give 256.
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
}

// The chunk's four-letter type, or its bytes in hex when they are not letters.
std::string chunkName(const std::uint8_t* type) {
    std::string name;
    for (int i = 0; i < 4; ++i) {
        // One byte that is no letter turns the whole type into hex, so error texts stay printable:
        // 49 48 00 52 becomes "0x49480052".
        if (std::isalpha(type[i]) == 0) {
            static constexpr char kHex[] = "0123456789abcdef";
            std::string hex = "0x";
            for (int k = 0; k < 4; ++k) {
                hex += kHex[type[k] >> 4];
                hex += kHex[type[k] & 15];
            }
            return hex;
        }
        name += static_cast<char>(type[i]);
    }
    return name;
}

// Samples stored per pixel; a palette image stores one index. Zero marks an unknown colour type,
// which check() refuses.
int channelsOf(int colourType) {
    switch (colourType) {
        case 0:  // grey
        case 3:  // palette
            return 1;
        case 2:
            return 3;
        case 4:
            return 2;
        case 6:
            return 4;
        default:
            return 0;
    }
}

// Bytes of the filtered scanlines: one filter byte and the packed pixels per row, for
// each of the seven passes of an interlaced image.
std::uint64_t rawSize(std::uint64_t width, std::uint64_t height, std::uint64_t bitsPerPixel,
                      bool interlaced) {
    const auto rows = [&](std::uint64_t w, std::uint64_t h) {
        // Rows are padded to whole bytes: 10 pixels of 1 bit take (10 + 7) / 8 = 2 bytes, 3 with
        // the filter byte. A pass without pixels has no rows, so no filter bytes are counted for
        // it.
        return w == 0 || h == 0 ? 0 : h * (1 + (w * bitsPerPixel + 7) / 8);
    };
    if (!interlaced) return rows(width, height);
    constexpr std::array<std::uint64_t, 7> xStart = {0, 4, 0, 2, 0, 1, 0};
    constexpr std::array<std::uint64_t, 7> yStart = {0, 0, 4, 0, 2, 0, 1};
    constexpr std::array<std::uint64_t, 7> xStep = {8, 8, 4, 4, 2, 2, 1};
    constexpr std::array<std::uint64_t, 7> yStep = {8, 8, 8, 4, 4, 2, 2};
    std::uint64_t total = 0;
    for (std::size_t p = 0; p < 7; ++p) {
        // Columns this pass covers, rounded up: at width 5 the second pass starts at 4 and gets (5
        // - 4 + 7) / 8 = 1. The comparison comes first because the unsigned subtraction would wrap
        // for a narrower image.
        const std::uint64_t w =
            width > xStart[p] ? (width - xStart[p] + xStep[p] - 1) / xStep[p] : 0;
        const std::uint64_t h =
            height > yStart[p] ? (height - yStart[p] + yStep[p] - 1) / yStep[p] : 0;
        total += rows(w, h);
    }
    return total;
}

std::string sizeText(std::uint64_t width, std::uint64_t height) {
    return std::to_string(width) + " × " + std::to_string(height);
}

}  // namespace

// Returns the problem, or an empty text when the checks pass. The signature is skipped, not
// compared, so the caller must pass at least its eight bytes. The header may already be filled in
// when a later check refuses the file.
std::string check(std::span<const std::uint8_t> bytes, limits::ImageLimits maxSize,
                  Header& header) {
    bool sawHeader = false;
    bool appleVariant = false;  // Apple's PNGs hold raw deflate data without the zlib header
    int bitDepth = 0;
    int colourType = 0;
    bool interlaced = false;
    // stb_image copies a first IDAT of no bytes from a null buffer (undefined behaviour
    // the sanitizers stop on), so a file whose data starts so is refused.
    bool emptyFirstData = false;
    std::vector<char> compressed;
    std::size_t pos = kSignatureBytes;
    for (;;) {
        const std::size_t left = bytes.size() - pos;
        if (left < kChunkStartBytes) {
            return sawHeader ? "broken PNG: it ends before its IEND chunk"
                             : "broken PNG: it has no header";
        }
        const std::uint32_t length = bigEndian(&bytes[pos]);
        const std::string name = chunkName(&bytes[pos + 4]);
        // The frame is tested first so that the subtraction cannot wrap. With 20 bytes left a
        // chunk may hold at most 8; this bound keeps the body reads and the next position inside
        // the input.
        if (left < kChunkFrameBytes || length > left - kChunkFrameBytes) {
            return "broken PNG: the " + name + " chunk claims " + std::to_string(length) +
                   " bytes, but only " + std::to_string(left - kChunkStartBytes) + " are left";
        }
        const std::uint8_t* body = &bytes[pos + 8];
        pos += kChunkFrameBytes + length;
        if (!sawHeader) {
            // This chunk comes ahead of the header, so sawHeader stays false and a header is still
            // required after it.
            if (name == "CgBI") {
                appleVariant = true;
                continue;
            }
            if (name != "IHDR" || length != 13) {
                return "broken PNG: it does not start with its header";
            }
            sawHeader = true;
            header.width = bigEndian(body);
            header.height = bigEndian(body + 4);
            bitDepth = body[8];
            colourType = body[9];
            interlaced = body[12] != 0;
            if (header.width == 0 || header.height == 0) {
                return "broken PNG: the image has no pixels";
            }
            // Refused as soon as the header is read, before any image data is copied.
            if (header.width > static_cast<std::uint32_t>(maxSize.maxWidth) ||
                header.height > static_cast<std::uint32_t>(maxSize.maxHeight)) {
                return "image " + sizeText(header.width, header.height) + " is larger than " +
                       sizeText(static_cast<std::uint64_t>(maxSize.maxWidth),
                                static_cast<std::uint64_t>(maxSize.maxHeight));
            }
        } else if (name == "IDAT") {
            if (length == 0 && compressed.empty()) emptyFirstData = true;
            // The compressed stream may be split anywhere between chunks, so the pieces are joined
            // in file order and inflated as one.
            compressed.insert(compressed.end(), body, body + length);
        } else if (name == "IEND") {
            break;
        }
    }

    const int channels = channelsOf(colourType);
    const bool knownDepth =
        bitDepth == 1 || bitDepth == 2 || bitDepth == 4 || bitDepth == 8 || bitDepth == 16;
    if (channels == 0 || !knownDepth) {
        return "broken PNG: colour type " + std::to_string(colourType) + " with " +
               std::to_string(bitDepth) + " bits is not a PNG pixel format";
    }
    if (compressed.empty()) return "broken PNG: it has no image data";
    if (emptyFirstData) return "broken PNG: its image data starts with an empty IDAT chunk";
    // For 16 × 16 pixels of four 8-bit channels, not interlaced, this is 16 * (1 + 64) = 1040
    // bytes.
    const std::uint64_t raw = rawSize(header.width, header.height,
                                      static_cast<std::uint64_t>(channels * bitDepth), interlaced);
    // The inflate functions take both lengths as int, so the casts below depend on this limit.
    if (raw > static_cast<std::uint64_t>(INT_MAX) ||
        compressed.size() > static_cast<std::size_t>(INT_MAX)) {
        return "broken PNG: the image data is too large";
    }
    // Inflated into a buffer of exactly the size the header implies: a stream that would
    // grow past it fails here instead of growing stb_image's buffer without bound.
    std::vector<char> inflated(static_cast<std::size_t>(raw));
    const int length = static_cast<int>(compressed.size());
    const int got = appleVariant
                        ? stbi_zlib_decode_noheader_buffer(inflated.data(), static_cast<int>(raw),
                                                           compressed.data(), length)
                        : stbi_zlib_decode_buffer(inflated.data(), static_cast<int>(raw),
                                                  compressed.data(), length);
    // A negative count is the inflater's failure result, for a corrupt stream as well as one that
    // overruns the buffer.
    if (got < 0) {
        return "broken PNG: the image data does not inflate to " +
               sizeText(header.width, header.height) + " pixels";
    }
    return {};
}

}  // namespace platform::png
