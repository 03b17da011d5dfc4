#pragma once
// Data files of the game. Everything lives under one assets folder (the copy next to the
// executables, else the source tree's `assets/`); "named resources" are the JSON files
// under its `Resources/` folder, looked up by name without the extension
// ("SettingsData" -> assets/Resources/SettingsData.json, "Levels/Level 3" -> ...).
// A missing or malformed file is "none" plus one log line naming the file and the
// problem; nothing here throws.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {

namespace assets {
// The assets folder in use. Set explicitly by tools and tests; found otherwise.
std::filesystem::path root();
void setRoot(std::filesystem::path folder);
// A file below the assets folder.
std::filesystem::path path(std::string_view relative);
}  // namespace assets

// Reads and parses a JSON file; on failure logs the warning "<file>: <problem>" (for a
// missing file only with logMissing) and returns none.
std::optional<nlohmann::json> readJsonFile(const std::filesystem::path& file,
                                           bool logMissing = true);

namespace resources {
std::filesystem::path pathOf(std::string_view name);
// The named resource, or none (with a log line) when it is missing or not valid JSON.
std::optional<nlohmann::json> load(std::string_view name);
bool exists(std::string_view name);
}  // namespace resources

}  // namespace platform
