#pragma once
// The per-application folder for persistent data (the save file).

#include <filesystem>
#include <utility>

namespace platform {

class DataFolder {
  public:
    virtual ~DataFolder() = default;
    // The folder, created if needed; empty when the device has no persistent storage.
    virtual std::filesystem::path path() = 0;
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
