#pragma once
// Data files of the game. Everything lives under one assets folder (the checkout's
// `assets/` above the executable, or share/carpool/ of the prefix it is installed in, else
// the source tree's `assets/`); "named resources" are the JSON files
// under its `Resources/` folder, looked up by name without the extension
// ("SettingsData" -> assets/Resources/SettingsData.json, "Levels/Level 3" -> ...). Their
// readers read them through platform/json.

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

namespace assets {
// The assets folder in use. Set explicitly by tools and tests; found otherwise.
std::filesystem::path root();
void setRoot(std::filesystem::path folder);
// A file below the assets folder.
std::filesystem::path path(std::string_view relative);
}  // namespace assets

namespace resources {
std::filesystem::path pathOf(std::string_view name);
bool exists(std::string_view name);
}  // namespace resources

}  // namespace platform
