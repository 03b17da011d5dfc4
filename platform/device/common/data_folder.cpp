/*
 * Creates the chosen folder on each request; on failure it logs a warning and still returns the
 * path, so callers must expect writes to fail.
 */
#include "platform/device/common/data_folder.hpp"

#include <system_error>

#include "platform/core/log.hpp"

namespace platform {

std::filesystem::path FixedDataFolder::path() {
    if (folder_.empty()) return folder_;
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (ec) log::warning(folder_.string() + ": cannot create the data folder: " + ec.message());
    return folder_;
}

}  // namespace platform
