#pragma once
// Small random levels made the way a designer makes one: the two images drawn in the
// palette's colours and written as PNG files, the asset made from them by the level
// tool's `new` operation (createLevelFile), the tube entries filled in by hand, and the
// asset checked. Every car can reach the exit row once the cars in front have gone and
// each colour has three passengers per car, so a level can always be won or lost.

#include <filesystem>
#include <memory>
#include <string>

#include "board/level_scriptable.hpp"
#include "play/soak_random.hpp"

namespace carpool::play {

struct RandomLevel {
    std::filesystem::path file;  // the asset; its images lie beside it
    std::shared_ptr<LevelScriptable> level;
    std::string error;  // why none was made; empty when it was
};

// Makes `name`.json with its images `name`_bottom.png and `name`_top.png in `folder`
// (replacing earlier ones): a grid of 2 to 5 cells a side, one to three colours, blocks,
// holes and at most one tube.
RandomLevel makeRandomLevel(SoakRandom& random, const std::filesystem::path& folder,
                            const std::string& name);

// The three files of a level made by makeRandomLevel.
void removeRandomLevel(const std::filesystem::path& file);

}  // namespace carpool::play
