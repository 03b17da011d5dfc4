/*
 * Makes uniquely named folders and ties each one to the object that holds its path. Both factories
 * go through makeUnder and give an empty optional when no folder could be made. An empty path
 * marks an object that owns nothing: a move leaves that state behind, and remove() skips it.
 */
#include "play/temporary_folder.hpp"

#include <stdlib.h>

#include <system_error>
#include <utility>

namespace carpool::play {

namespace {

std::optional<std::filesystem::path> makeUnder(const std::filesystem::path& base,
                                               const std::string& stem) {
    // mkdtemp makes the folder and picks the unique name in one step.
    std::string pattern = (base / (stem + "-XXXXXX")).string();
    // mkdtemp replaces the X's in place, so the buffer must be writable and holds the final name
    // afterwards.
    if (!mkdtemp(pattern.data())) return std::nullopt;
    return std::filesystem::path(pattern);
}

}  // namespace

std::optional<TemporaryFolder> TemporaryFolder::create(const std::string& stem) {
    std::error_code error;
    std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error) return std::nullopt;
    std::optional<std::filesystem::path> made = makeUnder(base, stem);
    if (!made) return std::nullopt;
    return TemporaryFolder(std::move(*made));
}

std::optional<TemporaryFolder> TemporaryFolder::createInMemory(const std::string& stem) {
    const char* chosen = getenv("TMPDIR");
    std::error_code error;
    // An empty TMPDIR counts as unset.
    if ((!chosen || !*chosen) && std::filesystem::is_directory("/dev/shm", error)) {
        if (std::optional<std::filesystem::path> made = makeUnder("/dev/shm", stem))
            return TemporaryFolder(std::move(*made));
    }
    return create(stem);
}

TemporaryFolder::TemporaryFolder(TemporaryFolder&& other) noexcept : path_(std::move(other.path_)) {
    // A moved-from path has no guaranteed value; left uncleared, the other's destructor could
    // delete the folder now owned here.
    other.path_.clear();
}

TemporaryFolder& TemporaryFolder::operator=(TemporaryFolder&& other) noexcept {
    if (this != &other) {
        remove();
        path_ = std::move(other.path_);
        other.path_.clear();
    }
    return *this;
}

TemporaryFolder::~TemporaryFolder() {
    remove();
}

void TemporaryFolder::remove() {
    if (path_.empty()) return;
    std::error_code ignored;
    // The error_code form does not throw on a failed deletion, which would end the program from
    // the destructor or the noexcept assignment.
    std::filesystem::remove_all(path_, ignored);
    path_.clear();
}

}  // namespace carpool::play
