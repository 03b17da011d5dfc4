/*
 * Each claim asks the virtual path() again, and takes the lock anew only when none is held or the
 * folder has changed.
 */
#include "platform/device/common/data_folder.hpp"

#include <system_error>

#include "platform/core/log.hpp"

namespace platform {

FolderClaim DataFolder::claim() {
    const std::filesystem::path folder = path();
    // Returns before touching the lock, so one taken earlier stays held.
    if (folder.empty())
        return {files::FolderLock::Status::Unavailable, {}, "no persistent storage"};
    if (!lock_.held() || locked_ != folder) {
        lock_ = files::FolderLock::take(folder);
        locked_ = folder;
    }
    return {lock_.status(), folder, lock_.problem()};
}

std::filesystem::path FixedDataFolder::path() {
    if (folder_.empty()) return folder_;
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    // Failure is only logged; the path is still returned.
    if (ec) log::warning(folder_.string() + ": cannot create the data folder: " + ec.message());
    return folder_;
}

}  // namespace platform
