#pragma once
// The level designer's operations on asset files, behind carpool-tool's decode, new and
// validate commands: each prints to the given streams (errors on `err`) and says what it
// came to, which the tool turns into its exit code.

#include <filesystem>
#include <optional>
#include <ostream>
#include <vector>

#include "board/types.hpp"

namespace carpool {

enum class AuthoringResult {
    Done,
    // Written or checked, with an error the game would refuse (a script making levels
    // stops there).
    HasErrors,
    // Not carried out: an asset or image that cannot be read or decoded, a file that
    // cannot be written, an asset that exists already. Nothing was changed.
    Refused,
};

// Decodes the asset's two images into its lists and rewrites the asset (through a link,
// its target).
AuthoringResult decodeLevelFile(const std::filesystem::path& file, std::ostream& out,
                                std::ostream& err);

struct NewLevelOptions {
    std::filesystem::path file;
    std::filesystem::path bottom;  // image paths as given; stored relative to the asset
    std::filesystem::path top;
    Design design = Design::Car;
    bool replace = false;  // overwrite an existing asset
};

// Makes an asset with the default palette, decodes its images and writes it.
AuthoringResult createLevelFile(const NewLevelOptions& options, std::ostream& out,
                                std::ostream& err);

// Lists every problem of each asset: HasErrors when one has an error (an asset that is
// not valid JSON included), Refused when a file cannot be read at all.
AuthoringResult validateLevelFiles(const std::vector<std::filesystem::path>& files,
                                   std::optional<int> slotCount, std::ostream& out,
                                   std::ostream& err);

}  // namespace carpool
