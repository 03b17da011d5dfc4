#pragma once
// A new empty folder under the system's temporary folder, removed with everything in it
// when the owner goes. Headless runs keep their save file there so that a player's own
// data is never touched.

#include <filesystem>
#include <optional>
#include <string>

namespace carpool::play {

class TemporaryFolder {
  public:
    // A folder named after `stem` with a unique suffix, or none when it cannot be made.
    static std::optional<TemporaryFolder> create(const std::string& stem);
    // The same on the memory file system (/dev/shm) when TMPDIR does not name the place and
    // the system has one, else as create: for files that need not outlive the run, whose
    // writes then wait for no disk (a soak's saves, each synced to disk, would).
    static std::optional<TemporaryFolder> createInMemory(const std::string& stem);

    TemporaryFolder(TemporaryFolder&& other) noexcept;
    TemporaryFolder& operator=(TemporaryFolder&& other) noexcept;
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    ~TemporaryFolder();

    const std::filesystem::path& path() const { return path_; }

  private:
    explicit TemporaryFolder(std::filesystem::path path) : path_(std::move(path)) {}
    void remove();

    std::filesystem::path path_;
};

}  // namespace carpool::play
