// Fuzz target: decoding PNG bytes from memory, then decoding the image as a level image.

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
    const platform::PngResult png = platform::decodePng(std::span<const std::uint8_t>(data, size));
    if (png) {
        carpool::LevelScriptable level;
        level.GetLevel(*png.image, *png.image);
    }
    return 0;
}
