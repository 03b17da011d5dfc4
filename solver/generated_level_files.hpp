#pragma once
// A generated level written as a designer makes one: its two images, then the asset made
// from them with the default palette and decoded (createLevelFile, as `carpool-tool new`),
// then its tube entries filled in and the asset written again. The asset is read back, so
// what is returned is what the game will load.

#include <filesystem>
#include <optional>
#include <string>

#include "board/level_scriptable.hpp"
#include "solver/level_sketch.hpp"

namespace carpool::solver {

struct WrittenLevel {
    std::filesystem::path asset;  // <folder>/<name>.json
    std::optional<LevelScriptable> level;
    std::string error;  // why not, when there is no level
};

// Writes <name>_bottom.png, <name>_top.png and <name>.json into the folder (made when
// missing), replacing files of those names.
WrittenLevel writeGeneratedLevel(const std::filesystem::path& folder, const std::string& name,
                                 const LevelSketch& sketch);

}  // namespace carpool::solver
