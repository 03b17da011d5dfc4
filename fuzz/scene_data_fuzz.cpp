// Fuzz target: the game scene's values from JSON text. Whatever the bytes, reading gives
// values (each bad one at its default) and messages; the selection rules hold afterwards.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "board/scene_data.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // The level list it names is looked for in a folder that does not exist.
    const carpool::SceneDataResult result =
        carpool::parseSceneData(text, "fuzz.json", "/nonexistent-carpool-assets");
    const auto& selector = result.data.selector;
    if (selector.levelCount < 1 ||
        static_cast<int>(selector.tutorialLevels.size()) >= selector.levelCount) {
        __builtin_trap();
    }
    return 0;
}
