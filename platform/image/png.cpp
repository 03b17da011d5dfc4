/*
 * Converts between PNG bytes and PixelImage through stb, flipping the rows in both directions
 * because a PNG stores its top row first. Decoding passes its gates in order: the signature, the
 * length of the input, then png::check, and only after these does stb decode. Loading and saving
 * wrap the two conversions with the file service. Problems come back as text, or from the encoder
 * as an empty vector.
 */
#include "platform/image/png.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include "platform/files/file_service.hpp"
#include "platform/image/png_chunks.hpp"

namespace platform {

namespace {

constexpr std::array<std::uint8_t, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

PngResult failure(std::string error) {
    return PngResult{std::nullopt, std::move(error)};
}

// Owns the buffer stb allocates, so it is released on every way out of decodePng, also when
// building the PixelImage throws. Freeing null is harmless, which covers a failed decode.
struct StbPixels {
    unsigned char* data = nullptr;
    ~StbPixels() { stbi_image_free(data); }
};

}  // namespace

PngResult decodePng(std::span<const std::uint8_t> bytes, limits::ImageLimits maxSize) {
    if (bytes.size() < kPngSignature.size() ||
        !std::equal(kPngSignature.begin(), kPngSignature.end(), bytes.begin())) {
        return failure("not a PNG image");
    }
    // stb takes the length as an int; this keeps the cast below from changing the value.
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        return failure("PNG data too large");
    }
    png::Header header;
    // Must follow the signature test, because check starts reading just after those eight bytes.
    if (std::string problem = png::check(bytes, maxSize, header); !problem.empty()) {
        return failure(std::move(problem));
    }
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int width = 0;
    int height = 0;
    int channels = 0;

    StbPixels pixels;
    // The final 4 makes stb expand grey, palette and RGB images to RGBA, so the loop below can
    // step four bytes per pixel whatever the file holds.
    pixels.data = stbi_load_from_memory(data, length, &width, &height, &channels, 4);
    if (pixels.data == nullptr) {
        return failure(std::string("broken PNG: ") + stbi_failure_reason());
    }

    PixelImage image(width, height);
    for (int fileRow = 0; fileRow < height; ++fileRow) {
        // In an image 3 rows high, file row 0 goes to y = 2 and file row 2 to y = 0.
        const int y = height - 1 - fileRow;
        const unsigned char* row =
            pixels.data + static_cast<std::size_t>(fileRow) * static_cast<std::size_t>(width) * 4;
        for (int x = 0; x < width; ++x) {
            const unsigned char* p = row + static_cast<std::size_t>(x) * 4;
            image.setPixel(x, y, glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f);
        }
    }
    return PngResult{std::move(image), {}};
}

PngResult loadPng(const std::filesystem::path& file, limits::ImageLimits maxSize) {
    const files::ReadResult read = files::readFile(file, limits::kMaxImageFileBytes);
    if (!read) {
        return failure(read.problem);
    }
    return decodePng(files::asBytes(read.bytes), maxSize);
}

std::uint8_t channelToByte(float channel) {
    if (!(channel > 0.0f)) {  // also catches NaN
        return 0;
    }
    if (channel >= 1.0f) {
        return 255;
    }
    // 0.5 gives 127.5, which lround takes away from zero to 128. A byte k decoded to k / 255 comes
    // back as k.
    return static_cast<std::uint8_t>(std::lround(channel * 255.0f));
}

std::vector<std::uint8_t> encodePng(const PixelImage& image) {
    std::vector<std::uint8_t> out;
    if (image.empty()) {
        return out;
    }
    const int width = image.width();
    const int height = image.height();
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) *
                                   static_cast<std::size_t>(height) * 4);
    for (int fileRow = 0; fileRow < height; ++fileRow) {
        const int y = height - 1 - fileRow;
        for (int x = 0; x < width; ++x) {
            const glm::vec4 c = image.pixel(x, y);
            std::uint8_t* p =
                rgba.data() + (static_cast<std::size_t>(fileRow) * static_cast<std::size_t>(width) +
                               static_cast<std::size_t>(x)) *
                                  4;
            p[0] = channelToByte(c.r);
            p[1] = channelToByte(c.g);
            p[2] = channelToByte(c.b);
            p[3] = channelToByte(c.a);
        }
    }
    // stb hands over the encoded bytes through this callback, with `out` as its context; appending
    // keeps the result right however many calls it makes.
    auto append = [](void* context, void* data, int size) {
        auto* buffer = static_cast<std::vector<std::uint8_t>*>(context);
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        buffer->insert(buffer->end(), bytes, bytes + size);
    };
    // The last argument is the stride in bytes; rows are packed without padding. On failure
    // anything already appended is dropped, so a partial PNG is never returned.
    if (stbi_write_png_to_func(append, &out, width, height, 4, rgba.data(), width * 4) == 0) {
        out.clear();
    }
    return out;
}

std::string writePng(const std::filesystem::path& file, const PixelImage& image) {
    const std::vector<std::uint8_t> bytes = encodePng(image);
    if (bytes.empty()) {
        return "cannot encode an empty image";
    }
    return files::writeFileAtomically(
        file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace platform
