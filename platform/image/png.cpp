#include "platform/image/png.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

namespace platform {

namespace {

constexpr std::array<std::uint8_t, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

PngResult failure(std::string error) {
    return PngResult{std::nullopt, std::move(error)};
}

struct StbPixels {
    unsigned char* data = nullptr;
    ~StbPixels() { stbi_image_free(data); }
};

}  // namespace

PngResult decodePng(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < kPngSignature.size() ||
        !std::equal(kPngSignature.begin(), kPngSignature.end(), bytes.begin())) {
        return failure("not a PNG image");
    }
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        return failure("PNG data too large");
    }
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());

    // The header alone tells the size, so an absurd one is refused before any allocation.
    int width = 0;
    int height = 0;
    int channels = 0;
    if (stbi_info_from_memory(data, length, &width, &height, &channels) == 0) {
        return failure(std::string("broken PNG: ") + stbi_failure_reason());
    }
    if (width <= 0 || height <= 0 || width > kMaxPngSide || height > kMaxPngSide ||
        static_cast<std::int64_t>(width) * height > kMaxPngPixels) {
        return failure("PNG too large (" + std::to_string(width) + " x " + std::to_string(height) +
                       " pixels)");
    }

    StbPixels pixels;
    pixels.data = stbi_load_from_memory(data, length, &width, &height, &channels, 4);
    if (pixels.data == nullptr) {
        return failure(std::string("broken PNG: ") + stbi_failure_reason());
    }

    PixelImage image(width, height);
    for (int fileRow = 0; fileRow < height; ++fileRow) {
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

PngResult loadPng(const std::filesystem::path& file) {
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec)) {
        return failure("is a folder, not a file");
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return failure(std::string("cannot open: ") + std::strerror(errno));
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    if (in.bad()) {
        return failure("cannot read the file");
    }
    return decodePng(bytes);
}

std::uint8_t channelToByte(float channel) {
    if (!(channel > 0.0f)) {  // also catches NaN
        return 0;
    }
    if (channel >= 1.0f) {
        return 255;
    }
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
    auto append = [](void* context, void* data, int size) {
        auto* buffer = static_cast<std::vector<std::uint8_t>*>(context);
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        buffer->insert(buffer->end(), bytes, bytes + size);
    };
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
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) {
        return std::string("cannot create: ") + std::strerror(errno);
    }
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        return "cannot write the file";
    }
    return {};
}

}  // namespace platform
