/*
 * Finds the assets folder once and builds the paths of data files from it. The choice is kept in
 * one shared path, where empty means not chosen yet: root() fills it by searching, setRoot()
 * overwrites it.
 */
#include "platform/core/resources.hpp"

#include <system_error>

namespace platform {
namespace {
std::filesystem::path& chosenRoot() {
    static std::filesystem::path folder;
    return folder;
}

// Walks up from the executable's folder: a build finds the checkout's assets/, an installed
// copy (PREFIX/bin/carpool) its PREFIX/share/carpool/, wherever PREFIX is.
std::filesystem::path findRoot() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // Where the link cannot be read, the search is skipped and the source tree's folder is used.
    if (!ec) {
        for (auto dir = exe.parent_path(); !dir.empty() && dir != dir.root_path();
             dir = dir.parent_path()) {
            // The nearest folder wins, and within one folder "assets" is tried first.
            for (const char* below : {"assets", "share/carpool"}) {
                if (std::filesystem::is_directory(dir / below / "Resources", ec)) {
                    return dir / below;
                }
            }
        }
    }
    return CARPOOL_SOURCE_ASSETS;
}
}  // namespace

std::filesystem::path assets::root() {
    auto& folder = chosenRoot();
    if (folder.empty()) folder = findRoot();
    return folder;
}

void assets::setRoot(std::filesystem::path folder) {
    chosenRoot() = std::move(folder);
}

std::filesystem::path assets::path(std::string_view relative) {
    return root() / relative;
}

std::filesystem::path resources::pathOf(std::string_view name) {
    return assets::root() / "Resources" / (std::string(name) + ".json");
}

bool resources::exists(std::string_view name) {
    // With an error code, a failed lookup returns false instead of throwing.
    std::error_code ec;
    return std::filesystem::is_regular_file(pathOf(name), ec);
}

}  // namespace platform
