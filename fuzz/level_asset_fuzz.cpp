// Fuzz target: parsing a level asset's JSON text. Whatever the bytes, parsing returns a
// level or an error; an accepted level also goes through validation and writing.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "board/level_asset_file.hpp"
#include "board/level_validation.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const carpool::LevelAssetResult result = carpool::parseLevelAsset(text, "fuzz.json");
    if (result) {
        (void)carpool::validateLevel(*result.level, 1);
        // What was read must write back to text that reads as the same level.
        const carpool::LevelAssetResult again =
            carpool::parseLevelAsset(carpool::levelAssetToJson(*result.level), "again.json");
        if (!again || !(*again.level == *result.level)) {
            __builtin_trap();
        }
    }
    return 0;
}
