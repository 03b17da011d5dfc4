#pragma once
// A folder made read-only for the life of the object, as the system enforces it for this
// process: its permissions drop to r-x and, when the tests run as root (whom permissions
// do not stop), the process gives up overriding them until the object goes.

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <filesystem>

namespace carpool::testing {

class ReadOnlyFolder {
  public:
    explicit ReadOnlyFolder(std::filesystem::path folder) : folder_(std::move(folder)) {
        before_ = std::filesystem::status(folder_).permissions();
        std::filesystem::permissions(
            folder_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                         std::filesystem::perms::group_read | std::filesystem::perms::group_exec);
        if (::geteuid() != 0) {
            enforced_ = true;
            return;
        }
        header_.version = _LINUX_CAPABILITY_VERSION_3;
        if (::syscall(SYS_capget, &header_, saved_) != 0) return;
        __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
        for (int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH}) {
            lowered[capability / 32].effective &= ~(1u << (capability % 32));
        }
        dropped_ = ::syscall(SYS_capset, &header_, lowered) == 0;
        enforced_ = dropped_;
    }
    ~ReadOnlyFolder() {
        if (dropped_) ::syscall(SYS_capset, &header_, saved_);
        std::filesystem::permissions(folder_, before_);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    // False when the system would still let this process write there (a test skips).
    bool enforced() const { return enforced_; }

  private:
    std::filesystem::path folder_;
    std::filesystem::perms before_{};
    __user_cap_header_struct header_{};
    __user_cap_data_struct saved_[2]{};
    bool dropped_ = false;
    bool enforced_ = false;
};

}  // namespace carpool::testing
