// Fuzz target: decoding PNG bytes from memory, then decoding the image as a level image.
// The chunk walk in front of stb_image and stb_image itself are both instrumented.

#include <cstddef>
#include <cstdint>
#include <span>

#include "board/level_scriptable.hpp"
#include "platform/core/log.hpp"
#include "platform/image/png.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        platform::log::setStderrEnabled(false);
        return true;
    }();
    (void)quiet;
    // With the larger of the two level images' limits, as a level's images are read.
    const platform::PngResult png =
        platform::decodePng(std::span<const std::uint8_t>(data, size), platform::limits::kTopImage);
    if (png) {
        carpool::LevelScriptable level;
        level.GetLevel(*png.image, *png.image);
    }
    return 0;
}
