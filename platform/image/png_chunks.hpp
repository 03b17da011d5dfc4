#pragma once
// The checks a PNG passes before stb_image decodes it. stb_image trusts the lengths it
// reads: a chunk that claims 2 GiB makes it reserve 2 GiB before it finds the data
// missing, and a small compressed stream can inflate to gigabytes. Here every chunk is
// walked against the input's size, the header's size is checked against the caller's
// limits, and the image data is inflated into a buffer of exactly the size the header
// implies.

#include <cstdint>
#include <span>
#include <string>

#include "platform/files/data_limits.hpp"

namespace platform::png {

struct Header {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

// The header of well-formed PNG bytes (signature already checked) that fit `maxSize`,
// or the problem: "image 4096 × 4096 is larger than 16 × 16", "broken PNG: ...".
std::string check(std::span<const std::uint8_t> bytes, limits::ImageLimits maxSize,
                  Header& header);

}  // namespace platform::png
