#include "platform/files/file_service.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <system_error>
#include <utility>

namespace platform::files {

namespace {

namespace fs = std::filesystem;

// Links followed at most this deep, as the system itself does.
constexpr int kMaxLinkHops = 40;
constexpr std::size_t kReadChunk = 64 * 1024;
// Temporary names tried before a write gives up: a name is taken only when an earlier
// process with the same id left its file behind.
constexpr int kNameAttempts = 100;

std::string errnoText(int error) {
    return std::generic_category().message(error);
}

class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() { close(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    Descriptor& operator=(Descriptor&& other) noexcept {
        if (this != &other) {
            close();
            fd_ = std::exchange(other.fd_, -1);
        }
        return *this;
    }
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Closes now; false (with errno set) when closing reported an error.
    bool close() {
        const int fd = fd_;
        fd_ = -1;
        return fd < 0 || ::close(fd) == 0;
    }

  private:
    int fd_;
};

// "is a folder, not a file", ... for anything but a regular file.
std::string notAFile(mode_t mode) {
    if (S_ISDIR(mode)) return "is a folder, not a file";
    if (S_ISFIFO(mode)) return "is a pipe, not a file";
    if (S_ISCHR(mode)) return "is a character device, not a file";
    if (S_ISBLK(mode)) return "is a block device, not a file";
    if (S_ISSOCK(mode)) return "is a socket, not a file";
    return "is not a regular file";
}

// write() may accept only part of the data: if it takes 4 bytes of 10, the next call offers the
// other 6. On failure errno is left for the caller's message.
bool writeAll(int fd, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Makes a rename durable. Some file systems cannot sync a folder; the file itself is
// complete on disk by then, so a refusal here is not a failed write.
void syncFolder(const fs::path& folder) {
    const Descriptor fd(
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.valid()) ::fsync(fd.get());
}

// Looks at a link itself, so a broken link is present. A path whose status cannot be read also
// counts as present, which keeps moveAside() from renaming over it.
bool present(const fs::path& path) {
    std::error_code ec;
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found;
}

// Built on first use, so an observer can be set even while other files' statics are being
// initialised.
ChangeObserver& changeObserver() {
    static ChangeObserver observer;
    return observer;
}

void tellChange(const fs::path& file) {
    if (changeObserver()) changeObserver()(file);
}

}  // namespace

ReadResult readFile(const fs::path& file, std::size_t maxBytes) {
    ReadResult result;
    // Non-blocking, so a pipe or device in place of the file cannot hang the caller; no
    // terminal becomes the controlling one.
    Descriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (!fd.valid()) {
        // Saved before the stat() below can change errno. Some things that are not files, such as
        // a socket, refuse open(), and that stat() tells what they are.
        const int error = errno;
        struct stat info {};
        // A link that points to nothing ends here too. The other failures leave the status as
        // ReadResult starts it.
        if (error == ENOENT) {
            result.status = ReadResult::Status::Missing;
            result.problem = "does not exist";
        } else if (error == ELOOP) {
            result.problem = "is a loop of symbolic links";
        } else if (::stat(file.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
            result.problem = notAFile(info.st_mode);
        } else {
            result.problem = "cannot be opened: " + errnoText(error);
        }
        return result;
    }
    struct stat info {};
    // Asks about the open descriptor, not the path, so the checks and the reads concern the same
    // file even if the path is replaced meanwhile.
    if (::fstat(fd.get(), &info) != 0) {
        result.problem = "cannot be read: " + errnoText(errno);
        return result;
    }
    if (!S_ISREG(info.st_mode)) {
        result.problem = notAFile(info.st_mode);
        return result;
    }
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        result.problem = "is " + std::to_string(info.st_size) + " bytes, more than the " +
                         std::to_string(maxBytes) + " allowed";
        return result;
    }
    // The size is read again as the file is read: it may have grown, and some files
    // (under /proc) report none.
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    while (bytes.size() <= maxBytes) {
        const std::size_t before = bytes.size();
        // Asks for up to one byte past the limit, to notice growth. With a limit of 100 and 100
        // bytes read, want is 1: getting a byte makes 101 and an error, getting none ends the file
        // at 100.
        const std::size_t want = std::min(kReadChunk, maxBytes + 1 - before);
        bytes.resize(before + want);
        const ssize_t n = ::read(fd.get(), bytes.data() + before, want);
        if (n < 0) {
            // Drops the space just added, so the size again counts only bytes really read before a
            // retry.
            bytes.resize(before);
            if (errno == EINTR) continue;
            result.problem = "cannot be read: " + errnoText(errno);
            return result;
        }
        bytes.resize(before + static_cast<std::size_t>(n));
        if (n == 0) break;
    }
    if (bytes.size() > maxBytes) {
        result.problem = "is more than the " + std::to_string(maxBytes) + " bytes allowed";
        return result;
    }
    result.status = ReadResult::Status::Read;
    result.bytes = std::move(bytes);
    return result;
}

// Follows links by hand and returns the first path that is not a link, whether or not it exists. A
// relative link starts from its own folder: /a/save pointing to ../b/save gives /a/../b/save. When
// the hops run out, the path reached so far is returned.
fs::path linkTarget(const fs::path& file) {
    fs::path path = file;
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(path, ec))) return path;
        const fs::path to = fs::read_symlink(path, ec);
        if (ec) return path;
        path = to.is_absolute() ? to : path.parent_path() / to;
    }
    return path;
}

void setChangeObserver(ChangeObserver observer) {
    changeObserver() = std::move(observer);
}

namespace {

// "<name>.<pid>.<count>.tmp" for the target's file name.
bool isTemporaryName(std::string_view candidate, std::string_view name) {
    constexpr std::string_view kSuffix = ".tmp";
    if (candidate.size() <= name.size() + 1 + kSuffix.size() || !candidate.starts_with(name) ||
        candidate[name.size()] != '.' || !candidate.ends_with(kSuffix)) {
        return false;
    }
    const std::string_view middle =
        candidate.substr(name.size() + 1, candidate.size() - name.size() - 1 - kSuffix.size());
    const std::size_t dot = middle.find('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == middle.size()) return false;
    return std::all_of(middle.begin(), middle.end(),
                       [](char c) { return c == '.' || (c >= '0' && c <= '9'); }) &&
           middle.find('.', dot + 1) == std::string_view::npos;
}

std::atomic<unsigned long> writesMade{0};

fs::path newTemporaryPath(const fs::path& target) {
    fs::path temp = target;
    temp += "." + std::to_string(::getpid()) + "." + std::to_string(++writesMade) + ".tmp";
    return temp;
}

}  // namespace

bool isTemporaryFileOf(const fs::path& candidate, const fs::path& file) {
    const fs::path target = linkTarget(file);
    return candidate.parent_path() == target.parent_path() &&
           isTemporaryName(candidate.filename().string(), target.filename().string());
}

std::vector<fs::path> temporaryFiles(const fs::path& file) {
    const fs::path target = linkTarget(file);
    const std::string name = target.filename().string();
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    std::vector<fs::path> found;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (isTemporaryName(it->path().filename().string(), name)) {
            found.push_back(target.parent_path() / it->path().filename());
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

int removeTemporaryFilesIn(const fs::path& folder) {
    std::vector<fs::path> found;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string candidate = it->path().filename().string();
        // The file it was for: the name before "<pid>.<count>.tmp".
        const std::size_t countDot =
            candidate.size() < 5 ? std::string::npos : candidate.rfind('.', candidate.size() - 5);
        const std::size_t pidDot = countDot == std::string::npos || countDot == 0
                                       ? std::string::npos
                                       : candidate.rfind('.', countDot - 1);
        if (pidDot == std::string::npos || pidDot == 0) continue;
        if (isTemporaryName(candidate, std::string_view(candidate).substr(0, pidDot))) {
            found.push_back(it->path());
        }
    }
    int removed = 0;
    for (const fs::path& temp : found) {
        if (::unlink(temp.c_str()) == 0) ++removed;
    }
    return removed;
}

std::string writeFileAtomically(const fs::path& file, std::string_view bytes,
                                const WriteStepHook& beforeStep) {
    const fs::path target = linkTarget(file);
    const auto allowed = [&](WriteStep step) { return !beforeStep || beforeStep(step); };
    const std::string stopped = "stopped";

    if (!allowed(WriteStep::CreateTemp)) {
        return "cannot create a temporary file beside " + target.string() + ": " + stopped;
    }
    // O_EXCL: the name is new, so nothing in its place (a link planted there) is followed.
    // A name taken by a writer of an earlier process with this id is passed over.
    fs::path temp;
    Descriptor fd(-1);
    for (int attempt = 0; attempt < kNameAttempts && !fd.valid(); ++attempt) {
        temp = newTemporaryPath(target);
        fd = Descriptor(
            ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
        if (!fd.valid() && errno != EEXIST) break;
    }
    const std::string tempName = temp.string();
    if (!fd.valid()) {
        return "cannot create the temporary file " + tempName + ": " + errnoText(errno);
    }
    struct stat old {};
    if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
        ::fchmod(fd.get(), old.st_mode & 07777);
    }
    // Past this point every failure removes the temporary file.
    const auto abandon = [&](const std::string& problem) {
        fd.close();
        ::unlink(temp.c_str());
        return problem;
    };

    if (!allowed(WriteStep::WriteTemp)) {
        return abandon("cannot write the temporary file " + tempName + ": " + stopped);
    }
    if (!writeAll(fd.get(), bytes)) {
        return abandon("cannot write the temporary file " + tempName + ": " + errnoText(errno));
    }
    if (!allowed(WriteStep::SyncTemp)) {
        return abandon("cannot flush the temporary file " + tempName + ": " + stopped);
    }
    // The one flush a safe replace needs: without it the rename could reach the disk
    // before the bytes, and a power cut leave an empty file in place of the old one.
    if (::fsync(fd.get()) != 0 || !fd.close()) {
        return abandon("cannot flush the temporary file " + tempName + ": " + errnoText(errno));
    }
    if (!allowed(WriteStep::Rename)) {
        return abandon("cannot put " + tempName + " in place: " + stopped);
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        return abandon("cannot put " + tempName + " in place: " + errnoText(errno));
    }
    tellChange(file);
    return {};
}

fs::path badPath(const fs::path& file, int n) {
    fs::path bad = file;
    bad += n == 0 ? ".bad" : ".bad." + std::to_string(n);
    return bad;
}

// Renames the path itself, so a link is moved and its target stays. Errors while shifting older
// files are not reported one by one; the check that the first bad name is free catches a shift
// that failed there.
MoveAsideResult moveAside(const fs::path& file) {
    if (!present(file)) return {{}, "does not exist"};
    std::error_code ec;
    // A folder in the file's place can have been moved aside as well, and remove_all() also
    // deletes one that is not empty.
    fs::remove_all(badPath(file, kKeptBadFiles - 1), ec);
    // Goes from the oldest down, so each name is free before it is needed. With three kept, .bad.2
    // is deleted, .bad.1 becomes .bad.2, and .bad becomes .bad.1.
    for (int n = kKeptBadFiles - 2; n >= 0; --n) {
        if (present(badPath(file, n))) fs::rename(badPath(file, n), badPath(file, n + 1), ec);
    }
    // Never over an earlier bad file: it may hold the only copy of the player's progress.
    if (present(badPath(file))) {
        return {{}, "cannot make room for " + badPath(file).string()};
    }
    fs::rename(file, badPath(file), ec);
    if (ec) return {{}, ec.message()};
    syncFolder(file.parent_path());
    tellChange(file);
    return {badPath(file), {}};
}

}  // namespace platform::files
