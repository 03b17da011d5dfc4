#pragma once
// The level designer's operations on asset files, behind carpool-tool's decode, new and
// validate commands: each prints to the given streams (errors on `err`) and returns the
// exit code: 1 when the asset cannot be read, decoded or written (it is left as it was),
// and also when what was written or checked has an error the game would refuse.

#include <filesystem>
#include <optional>
#include <ostream>
#include <vector>

#include "board/types.hpp"

namespace carpool {

// Decodes the asset's two images into its lists and rewrites the asset (through a link,
// its target).
int decodeLevelFile(const std::filesystem::path& file, std::ostream& out, std::ostream& err);

struct NewLevelOptions {
    std::filesystem::path file;
    std::filesystem::path bottom;  // image paths as given; stored relative to the asset
    std::filesystem::path top;
    Design design = Design::Car;
    bool replace = false;  // overwrite an existing asset
};

// Makes an asset with the default palette, decodes its images and writes it.
int createLevelFile(const NewLevelOptions& options, std::ostream& out, std::ostream& err);

// Lists every problem of each asset; 1 when one fails to load or has an error.
int validateLevelFiles(const std::vector<std::filesystem::path>& files,
                       std::optional<int> slotCount, std::ostream& out, std::ostream& err);

}  // namespace carpool
