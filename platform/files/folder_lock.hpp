#pragma once
// One writer per folder: an exclusive advisory lock (flock) on a lock file inside it,
// held for the life of the FolderLock and given back by the system when the process ends,
// however it ends. A second process asking for it is told at once, never made to wait.

#include <filesystem>
#include <string>

namespace platform::files {

// The lock file's name inside the folder. It stays there; removing it would let two
// processes hold locks on two different files.
inline constexpr const char* kLockFileName = "carpool.lock";

class FolderLock {
  public:
    enum class Status {
        Held,           // this process holds the folder
        HeldElsewhere,  // another process (or another FolderLock of this one) holds it
        Unavailable,    // no lock could be taken here (a read-only folder, no locks)
    };

    // Tries once, without waiting.
    static FolderLock take(const std::filesystem::path& folder);

    FolderLock() = default;
    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

    Status status() const { return status_; }
    bool held() const { return status_ == Status::Held; }
    // Why it is not held, when unavailable: "cannot open ...: Read-only file system".
    const std::string& problem() const { return problem_; }

  private:
    void release();

    int fd_ = -1;
    Status status_ = Status::Unavailable;
    std::string problem_ = "not taken";
};

}  // namespace platform::files
