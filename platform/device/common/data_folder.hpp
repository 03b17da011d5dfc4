#pragma once
// The per-application folder for persistent data (the save file), held by one process at
// a time: the first to claim it writes there, a second is told another holds it.

#include <filesystem>
#include <string>
#include <utility>

#include "platform/files/folder_lock.hpp"

namespace platform {

struct FolderClaim {
    files::FolderLock::Status status = files::FolderLock::Status::Unavailable;
    std::filesystem::path folder;  // empty when the device has no persistent storage
    std::string problem;           // why not held, when not

    bool held() const { return status == files::FolderLock::Status::Held; }
    bool heldElsewhere() const { return status == files::FolderLock::Status::HeldElsewhere; }
};

class DataFolder {
  public:
    virtual ~DataFolder() = default;
    // The folder, created if needed; empty when the device has no persistent storage.
    virtual std::filesystem::path path() = 0;

    // Takes the folder's lock for this process, kept until the service goes. Once held,
    // asking again costs nothing; otherwise each call tries again (a folder that was
    // read-only may have become writable, another copy may have ended).
    FolderClaim claim();

  private:
    files::FolderLock lock_;
    std::filesystem::path locked_;
};

// A folder chosen by the caller (the --data-dir option, tests, tools).
class FixedDataFolder : public DataFolder {
  public:
    explicit FixedDataFolder(std::filesystem::path folder) : folder_(std::move(folder)) {}
    std::filesystem::path path() override;

  private:
    std::filesystem::path folder_;
};

}  // namespace platform
