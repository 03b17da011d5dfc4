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

#include "platform/files/data_limits.hpp"
#include "platform/image/pixel_image.hpp"

namespace platform {

// Either an image or the reason there is none (a short text without the file name).
struct PngResult {
    std::optional<PixelImage> image;
    std::string error;

    explicit operator bool() const { return image.has_value(); }
};

// Decodes PNG bytes. Anything that is not a PNG (by its signature) is refused, and so is
// an image larger than `maxSize` ("image 4096 × 4096 is larger than 16 × 16"). Before the
// decoder sees the data, every chunk is checked against the size of the input and the
// image data is inflated into a buffer of the size the header implies, so no header or
// compressed stream can make it allocate more than the image needs.
PngResult decodePng(std::span<const std::uint8_t> bytes,
                    limits::ImageLimits maxSize = limits::kAnyImage);
// Reads (at most limits::kMaxImageFileBytes, through the file service) and decodes a PNG
// file; the error names the problem, not the file.
PngResult loadPng(const std::filesystem::path& file,
                  limits::ImageLimits maxSize = limits::kAnyImage);

// Encodes as 8-bit RGBA: each channel is clamped to 0..1 and rounded to the nearest of
// 0..255. An empty image cannot be encoded (empty result).
std::vector<std::uint8_t> encodePng(const PixelImage& image);
// Writes a PNG file atomically; returns an error text, empty on success.
std::string writePng(const std::filesystem::path& file, const PixelImage& image);

// The 8-bit value a channel is stored as (clamped and rounded as encodePng does).
std::uint8_t channelToByte(float channel);

}  // namespace platform
