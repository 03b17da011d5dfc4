// One writer per folder: the lock is one process's at a time, goes back when its holder
// goes, is never taken through a link planted at its name, and a read-only folder is
// locked when its lock file is there already.

#include "platform/files/folder_lock.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/read_only_folder.hpp"
#include "support/temp_folder.hpp"

namespace platform::files {
namespace {

namespace fs = std::filesystem;
using Status = FolderLock::Status;

TEST(FolderLock, OneHolderAtATimeUntilItGoes) {
    carpool::testing::TempFolder folder;
    {
        const FolderLock first = FolderLock::take(folder.path());
        EXPECT_EQ(first.status(), Status::Held);
        // A second open of the lock file stands for a second process.
        const FolderLock second = FolderLock::take(folder.path());
        EXPECT_EQ(second.status(), Status::HeldElsewhere);
        EXPECT_EQ(second.problem(),
                  (folder / kLockFileName).string() + " is locked by another process");
    }
    EXPECT_TRUE(FolderLock::take(folder.path()).held());
    EXPECT_TRUE(fs::is_regular_file(folder / kLockFileName));
}

TEST(FolderLock, ALinkAtTheLockFilesNameIsNotFollowed) {
    carpool::testing::TempFolder folder;
    std::ofstream(folder / "victim") << "keep";
    fs::create_symlink(folder / "victim", folder / kLockFileName);
    const FolderLock lock = FolderLock::take(folder.path());
    EXPECT_EQ(lock.status(), Status::Unavailable);
    EXPECT_NE(lock.problem().find("cannot open " + (folder / kLockFileName).string()),
              std::string::npos)
        << lock.problem();
}

TEST(FolderLock, AReadOnlyFolderIsLockedWhenItsLockFileIsThere) {
    carpool::testing::TempFolder withFile;
    carpool::testing::TempFolder without;
    FolderLock::take(withFile.path());  // leaves its lock file
    carpool::testing::ReadOnlyFolder first(withFile.path());
    carpool::testing::ReadOnlyFolder second(without.path());
    if (!first.enforced()) GTEST_SKIP() << "this process may write a read-only folder";
    EXPECT_TRUE(FolderLock::take(withFile.path()).held());
    const FolderLock none = FolderLock::take(without.path());
    EXPECT_EQ(none.status(), Status::Unavailable);
    EXPECT_EQ(none.problem(),
              "cannot open " + (without / kLockFileName).string() + ": Permission denied");
}

}  // namespace
}  // namespace platform::files
