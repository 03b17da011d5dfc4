#pragma once
// Whole-file reads and writes for everything the game and its tools load and save: a
// read takes a regular file only (a symbolic link is followed to one), never blocks on a
// pipe or device and refuses a file over its size cap before reading it; a write replaces
// the file atomically, through a link to the link's target, from a temporary file of its
// own; a file that could not be read is moved aside with the two moved aside before it kept.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform::files {

struct ReadResult {
    enum class Status { Read, Missing, Refused };
    Status status = Status::Refused;
    std::string bytes;    // the whole file, when read
    std::string problem;  // why not, without the file's name: "is a folder, not a file"

    explicit operator bool() const { return status == Status::Read; }
    bool missing() const { return status == Status::Missing; }
};

// Reads the whole file, refusing one of more than maxBytes. A missing file (or a link to
// nothing) is Missing, with the problem "does not exist".
ReadResult readFile(const std::filesystem::path& file, std::size_t maxBytes);

// The bytes of a read file as the binary decoders take them.
inline std::span<const std::uint8_t> asBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// The steps of an atomic write, in order.
enum class WriteStep { CreateTemp, WriteTemp, SyncTemp, Rename };
// Called before each step; returning false makes that step fail. Lets tests stop a write
// part-way, e.g. after the temporary file is on disk but before the rename.
using WriteStepHook = std::function<bool(WriteStep)>;

// Writes `bytes` to a new temporary file beside the file, flushes it to disk and renames it
// over the file, so a kill or a crash leaves the old or the new contents, never a mix or an
// empty file. The folder is not flushed after the rename: until the system writes it back
// a power cut may bring back the old contents, whole. Through a symbolic link it writes
// the link's target and the link stays. An existing file keeps its permissions. Returns
// the problem, empty on success; on failure the file is as it was and the temporary file
// is gone.
std::string writeFileAtomically(const std::filesystem::path& file, std::string_view bytes,
                                const WriteStepHook& beforeStep = {});

// Told of each file that writeFileAtomically has put in place or moveAside has moved
// (the file's path as given), after the change. The browser keeps its files in memory and
// carries the change into the page's storage from here. One observer per process; an
// empty one tells nobody.
using ChangeObserver = std::function<void(const std::filesystem::path& file)>;
void setChangeObserver(ChangeObserver observer);

// The file a path names once its links are followed (the path itself when it is no link).
std::filesystem::path linkTarget(const std::filesystem::path& file);

// Each write makes its own temporary file beside the link's target, named after it with
// the process id and a count of the process's writes ("save.data.4711.3.tmp"), so two
// writers, or two writes of one process, never share one. Readers ignore them.
bool isTemporaryFileOf(const std::filesystem::path& candidate, const std::filesystem::path& file);
// The temporary files of `file` that are there now: those of writes under way, and those
// that a kill or a crash left behind.
std::vector<std::filesystem::path> temporaryFiles(const std::filesystem::path& file);
// Removes the temporary files of every file in the folder; returns how many went. Only for
// a writer that knows no other is at work (one that holds the folder's lock), as it would
// pull a file from under a write.
int removeTemporaryFilesIn(const std::filesystem::path& folder);

// The name the n-th newest file moved aside takes: "save.data.bad", ".bad.1", ".bad.2".
inline constexpr int kKeptBadFiles = 3;
std::filesystem::path badPath(const std::filesystem::path& file, int n = 0);

struct MoveAsideResult {
    std::filesystem::path movedTo;  // badPath(file), when moved
    std::string problem;            // why not, when not moved

    explicit operator bool() const { return problem.empty(); }
};
// Moves a file that could not be read (or a link, a pipe or a folder in its place) to
// badPath(file); the earlier ones move one place on and the oldest beyond kKeptBadFiles
// is deleted.
MoveAsideResult moveAside(const std::filesystem::path& file);

}  // namespace platform::files
