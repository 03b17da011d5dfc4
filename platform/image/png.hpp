#pragma once
// PNG files to and from PixelImage. Pixels are read as 8-bit RGBA with no colour
// conversion (gamma and colour profiles are ignored), each channel / 255; the file's top
// row becomes the image's highest row, so row 0 is the picture's bottom row.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/image/pixel_image.hpp"

namespace platform {

// Either an image or the reason there is none (a short text without the file name).
struct PngResult {
    std::optional<PixelImage> image;
    std::string error;

    explicit operator bool() const { return image.has_value(); }
};

// Largest accepted width or height, and pixel count: level images are a few pixels, and
// a corrupt header must not make the loader reserve gigabytes.
inline constexpr int kMaxPngSide = 8192;
inline constexpr std::int64_t kMaxPngPixels = 4096LL * 4096LL;

// Decodes PNG bytes. Anything that is not a PNG (by its signature) is refused.
PngResult decodePng(std::span<const std::uint8_t> bytes);
// Reads and decodes a PNG file; the error names the problem, not the file.
PngResult loadPng(const std::filesystem::path& file);

// Encodes as 8-bit RGBA: each channel is clamped to 0..1 and rounded to the nearest of
// 0..255. An empty image cannot be encoded (empty result).
std::vector<std::uint8_t> encodePng(const PixelImage& image);
// Writes a PNG file; returns an error text, empty on success.
std::string writePng(const std::filesystem::path& file, const PixelImage& image);

// The 8-bit value a channel is stored as (clamped and rounded as encodePng does).
std::uint8_t channelToByte(float channel);

}  // namespace platform
