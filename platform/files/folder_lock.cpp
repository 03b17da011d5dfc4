#include "platform/files/folder_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

namespace platform::files {

FolderLock FolderLock::take(const std::filesystem::path& folder) {
    FolderLock lock;
    const std::filesystem::path file = folder / kLockFileName;
    // A link in its place is not followed. A lock file that cannot be made (a read-only
    // folder) may still be there to lock: flock needs no write access.
    lock.fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    int openError = errno;
    if (lock.fd_ < 0 && (openError == EACCES || openError == EROFS || openError == EPERM)) {
        lock.fd_ = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        // None there to lock: why it could not be made is the reason to give.
        if (lock.fd_ < 0 && errno != ENOENT) openError = errno;
    }
    if (lock.fd_ < 0) {
        lock.problem_ =
            "cannot open " + file.string() + ": " + std::generic_category().message(openError);
        return lock;
    }
    int result = 0;
    do {
        result = ::flock(lock.fd_, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result == 0) {
        lock.status_ = Status::Held;
        lock.problem_.clear();
        return lock;
    }
    const int error = errno;
    lock.release();
    if (error == EWOULDBLOCK) {
        lock.status_ = Status::HeldElsewhere;
        lock.problem_ = file.string() + " is locked by another process";
    } else {
        lock.problem_ =
            "cannot lock " + file.string() + ": " + std::generic_category().message(error);
    }
    return lock;
}

FolderLock::FolderLock(FolderLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      status_(std::exchange(other.status_, Status::Unavailable)),
      problem_(std::move(other.problem_)) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
    if (this != &other) {
        release();
        fd_ = std::exchange(other.fd_, -1);
        status_ = std::exchange(other.status_, Status::Unavailable);
        problem_ = std::move(other.problem_);
    }
    return *this;
}

FolderLock::~FolderLock() {
    release();
}

void FolderLock::release() {
    // Closing the only descriptor of the open file gives the lock back.
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

}  // namespace platform::files
