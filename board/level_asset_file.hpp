#pragma once
// Level assets on disk: one JSON object per level with every LevelScriptable field under
// its own name, enumerations as their integer values, colours as [r, g, b, a] and the
// image paths relative to the JSON file. Reading is strict: a missing, unknown or
// mistyped field, or a list longer than a level may hold, refuses the asset, and every
// such problem is listed with the file and the place.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/level_scriptable.hpp"
#include "platform/image/pixel_image.hpp"

namespace carpool {

// Either a level or every problem that refused it ("<file>: <place>: <problem>").
struct LevelAssetResult {
    std::optional<LevelScriptable> level;
    std::vector<std::string> errors;
    std::string error;  // the errors, one per line
    // The file itself could not be read (missing, not a regular file, too large), as
    // opposed to an asset read with errors.
    bool unreadable = false;

    explicit operator bool() const { return level.has_value(); }
};

// Parses the text of an asset; fileName only labels the messages.
LevelAssetResult parseLevelAsset(std::string_view text, std::string_view fileName);
// Reads and parses an asset file.
LevelAssetResult readLevelAsset(const std::filesystem::path& file);

// The asset as JSON text: one top-level field per line, one list entry per line.
std::string levelAssetToJson(const LevelScriptable& level);
// Writes the asset atomically (platform::files::writeFileAtomically: through a link to its
// target), so a failed write leaves the old file whole. Returns an error text naming the
// file, empty on success.
std::string writeLevelAsset(const std::filesystem::path& file, const LevelScriptable& level);

// Where an image path of the asset points: relative paths are taken from the asset's folder.
std::filesystem::path levelImagePath(const std::filesystem::path& assetFile,
                                     const std::string& imagePath);

// Loads the asset's two images and decodes them into its lists (LevelScriptable::GetLevel).
// An image larger than a level's grid or columns may be is refused before it is decoded.
// On failure the level is unchanged and the error names the image file and the problem.
std::string decodeLevelImages(const std::filesystem::path& assetFile, LevelScriptable& level);

}  // namespace carpool
