// The run's side of the save file: progress merged with what another writer stored, a
// record the file holds already not written again, a folder another process holds or
// that cannot be written left byte for byte as it was, with the player told once.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/log.hpp"
#include "platform/device/headless/headless_device.hpp"
#include "platform/files/file_service.hpp"
#include "platform/files/folder_lock.hpp"
#include "shell/save_file.hpp"
#include "shell/save_keeper.hpp"
#include "support/read_only_folder.hpp"
#include "support/temp_folder.hpp"

namespace carpool {
namespace {

namespace fs = std::filesystem;

std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void put(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

TEST(MergeProgress, TheHigherValueStaysUnlessTheRunLoweredItItself) {
    struct Case {
        const char* what;
        SaveData current, known, onDisk, stored;
        std::vector<std::string> kept;
    };
    const Case cases[] = {
        {"an older copy saves after a newer one",
         {true, 0, 4, 40},
         {true, 0, 3, 30},
         {true, 0, 6, 60},
         {true, 0, 6, 60},
         {"level 6 from the file, not 4", "coins 60 from the file, not 40"}},
        {"the run is ahead of the file",
         {true, 0, 7, 70},
         {true, 0, 6, 60},
         {true, 0, 6, 60},
         {true, 0, 7, 70},
         {}},
        {"one value ahead, one behind",
         {true, 0, 7, 50},
         {true, 0, 6, 40},
         {true, 0, 6, 60},
         {true, 0, 7, 60},
         {"coins 60 from the file, not 50"}},
        {"the developer panel's reset",
         {false, 0, 0, 0},
         {true, 0, 6, 60},
         {true, 0, 6, 60},
         {false, 0, 0, 0},
         {}},
        {"a reset, then another copy went further",
         {false, 0, 0, 0},
         {true, 0, 6, 60},
         {true, 0, 8, 80},
         {false, 0, 0, 0},
         {}},
        {"consent given by the other copy",
         {false, 0, 2, 20},
         {false, 0, 2, 20},
         {true, 0, 2, 20},
         {true, 0, 2, 20},
         {"privacyPolicyAccepted 1 from the file, not 0"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> kept;
        EXPECT_EQ(mergeProgress(c.current, c.known, c.onDisk, &kept), c.stored) << c.what;
        EXPECT_EQ(kept, c.kept) << c.what;
    }
}

class SaveKeeperTest : public ::testing::Test {
  protected:
    void SetUp() override { SaveKeeper::Reset(); }
    void TearDown() override { SaveKeeper::Reset(); }

    carpool::testing::TempFolder temp;
    fs::path file = temp / "save.data";
    platform::HeadlessDevice device{temp.path()};
    platform::LogCapture log;
};

// Two copies on one folder, the older saving last: the newer one's progress stays.
TEST_F(SaveKeeperTest, AWriteThatWouldLowerProgressMerges) {
    ASSERT_TRUE(writeSaveFile(file, {true, 0, 3, 30}));
    EXPECT_EQ(SaveKeeper::Load(file), (SaveData{true, 0, 3, 30}));
    ASSERT_TRUE(writeSaveFile(file, {true, 0, 5, 60}));  // the other writer

    SaveData record{true, 0, 4, 40};
    ASSERT_TRUE(SaveKeeper::Save(file, record));
    EXPECT_EQ(record, (SaveData{true, 0, 5, 60}));
    EXPECT_EQ(loadSaveFile(file), (SaveData{true, 0, 5, 60}));
    EXPECT_TRUE(
        log.contains("is ahead of this run (level 5 from the file, not 4, coins 60 from "
                     "the file, not 40); progress never goes back"));

    // The developer panel's reset is the one way down.
    record = SaveData{};
    ASSERT_TRUE(SaveKeeper::Save(file, record));
    EXPECT_EQ(loadSaveFile(file), SaveData{});
}

// Alone in the folder, start-up clears what killed writes left, of every file there.
TEST_F(SaveKeeperTest, StartUpClearsTheTemporaryFilesOfKilledWrites) {
    ASSERT_TRUE(writeSaveFile(file, {true, 0, 3, 30}));
    put(temp / "save.data.4711.2.tmp", "cut short");
    put(temp / "preferences.json.4711.3.tmp", "cut short");
    EXPECT_EQ(SaveKeeper::Load(file), (SaveData{true, 0, 3, 30}));
    EXPECT_TRUE(log.contains("Kivo: removed 2 temporary file(s) of interrupted writes"));
    EXPECT_FALSE(fs::exists(temp / "save.data.4711.2.tmp"));
    EXPECT_FALSE(fs::exists(temp / "preferences.json.4711.3.tmp"));
}

// Only a record that differs from the file's is written.
TEST_F(SaveKeeperTest, ARecordTheFileHoldsIsNotWrittenAgain) {
    ASSERT_TRUE(writeSaveFile(file, {true, 0, 3, 30}));
    SaveKeeper::Load(file);
    std::vector<std::string> changed;
    platform::files::setChangeObserver([&](const fs::path& f) { changed.push_back(f.string()); });
    SaveData record{true, 0, 3, 30};
    EXPECT_TRUE(SaveKeeper::Save(file, record));
    EXPECT_TRUE(changed.empty());
    EXPECT_TRUE(log.contains("Kivo: the save file already holds level 3, coins 30"));
    record.coins = 40;
    EXPECT_TRUE(SaveKeeper::Save(file, record));
    platform::files::setChangeObserver({});
    EXPECT_EQ(changed.size(), 1u);
    EXPECT_EQ(loadSaveFile(file), record);
}

// A folder that cannot be written keeps save.data byte for byte: the failed save says so,
// the player is told once, and the next save point tries again.
TEST_F(SaveKeeperTest, AReadOnlyFolderKeepsTheFileAndTellsThePlayerOnce) {
    ASSERT_TRUE(writeSaveFile(file, {true, 0, 3, 30}));
    const std::string before = bytesOf(file);
    SaveKeeper::Load(file);
    SaveData record{true, 0, 4, 40};
    {
        carpool::testing::ReadOnlyFolder readOnly(temp.path());
        if (!readOnly.enforced()) GTEST_SKIP() << "this process may write a read-only folder";
        EXPECT_FALSE(SaveKeeper::Save(file, record));
        record.coins = 50;
        EXPECT_FALSE(SaveKeeper::Save(file, record));
        EXPECT_EQ(bytesOf(file), before);
        EXPECT_FALSE(fs::exists(platform::files::badPath(file, 0)));
        EXPECT_TRUE(platform::files::temporaryFiles(file).empty());
    }
    EXPECT_EQ(SaveKeeper::LastProblem().rfind("cannot create the temporary file ", 0), 0u)
        << SaveKeeper::LastProblem();
    EXPECT_TRUE(SaveKeeper::LastProblem().ends_with(": Permission denied"));
    EXPECT_TRUE(
        log.contains("Kivo: could not save level 4, coins 40: cannot create the "
                     "temporary file "));
    EXPECT_TRUE(log.contains(file.string() + " is unchanged"));
    ASSERT_EQ(device.alertDialog.shown.size(), 1u);
    EXPECT_EQ(device.alertDialog.shown[0].title, "Progress not saved");

    // Writable again: the next save point stores what was not saved.
    EXPECT_TRUE(SaveKeeper::Save(file, record));
    EXPECT_EQ(SaveKeeper::LastProblem(), "");
    EXPECT_EQ(loadSaveFile(file), (SaveData{true, 0, 4, 50}));
    EXPECT_EQ(device.alertDialog.shown.size(), 1u);
}

// While another process holds the folder, this run reads but never writes, and a damaged
// file (perhaps the other's write seen half-way) stays where it is.
TEST_F(SaveKeeperTest, AFolderHeldElsewhereIsNeverWritten) {
    put(file, "not a record");
    // A lock of its own on the lock file stands for the other process.
    const platform::files::FolderLock other = platform::files::FolderLock::take(temp.path());
    ASSERT_TRUE(other.held());

    EXPECT_EQ(SaveKeeper::RefuseSecondCopy(), SaveKeeper::AnotherCopyLine(temp.path()));
    EXPECT_EQ(SaveKeeper::Load(file), SaveData{});
    SaveData record{true, 0, 9, 90};
    EXPECT_FALSE(SaveKeeper::Save(file, record));
    EXPECT_EQ(bytesOf(file), "not a record");
    EXPECT_FALSE(fs::exists(platform::files::badPath(file, 0)));
    EXPECT_EQ(SaveKeeper::LastProblem(), SaveKeeper::AnotherCopyLine(temp.path()));
}

}  // namespace
}  // namespace carpool
