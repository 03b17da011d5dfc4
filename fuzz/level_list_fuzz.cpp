// Fuzz target: the level list from JSON text. Every file it gives lies below the list's
// folder, and there are never more than a level list may hold.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "board/scene_data.hpp"
#include "platform/files/data_limits.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const carpool::LevelListResult result = carpool::parseLevelList(text, "/levels/levels.json");
    if (result.files.size() > static_cast<std::size_t>(platform::limits::kMaxLevels)) {
        __builtin_trap();
    }
    for (const auto& file : result.files) {
        const auto relative = file.lexically_normal().lexically_relative("/levels");
        if (relative.empty() || *relative.begin() == "..") __builtin_trap();
    }
    return 0;
}
