// The file service: what a whole-file read takes and refuses (never blocking on a pipe or
// device, never reading past its cap), atomic writes through links, and bad files moved
// aside with the latest three kept.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/files/file_service.hpp"
#include "support/temp_folder.hpp"

namespace platform::files {
namespace {

namespace fs = std::filesystem;

// GoogleTest builds a new fixture object for each test, so the helpers below work on a folder of
// that test's own.
class FileService : public ::testing::Test {
  protected:
    // The name may hold a subfolder, as in "real/level.json", but that folder must exist already
    // because ofstream creates none. The stream is a temporary, so it is flushed and closed before
    // the path is returned.
    fs::path put(const std::string& name, const std::string& text) {
        const fs::path file = folder / name;
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }
    // A file that cannot be opened reads as an empty string, so only a comparison with non-empty
    // text also proves that the file is there.
    static std::string text(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Directory order is unspecified, so the names are sorted to allow an exact comparison. A
    // leftover temporary file would show up here. The listing does not enter subfolders.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& entry : fs::directory_iterator(folder)) {
            out.push_back(entry.path().filename().string());
        }
        std::sort(out.begin(), out.end());
        return out;
    }

    // Declared before folder, whose initialiser calls temp.path(); members are initialised in
    // declaration order.
    carpool::testing::TempFolder temp;
    fs::path folder = temp.path();
};

TEST_F(FileService, AReadTakesRegularFilesOnlyAndNeverBlocks) {
    put("ten.txt", "0123456789");
    put("empty.txt", "");
    fs::create_directory(folder / "folder");
    // Nobody opens this pipe for writing, so a plain blocking open for reading would hang the test
    // here instead of failing it.
    ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
    fs::create_symlink(folder / "ten.txt", folder / "link-to-file");
    // This device never reports an end, so a reader that waited for one would not return.
    fs::create_symlink("/dev/zero", folder / "link-to-zero");
    fs::create_symlink(folder / "nothing", folder / "dangling");
    // Creating a link does not check its target, so the first half of the loop can name loop-b
    // before it exists.
    fs::create_symlink(folder / "loop-b", folder / "loop-a");
    fs::create_symlink(folder / "loop-a", folder / "loop-b");

    struct Case {
        fs::path file;
        std::size_t cap;
        ReadResult::Status status;
        const char* bytesOrProblem;
    };
    using S = ReadResult::Status;
    // The cap is inclusive: ten bytes under a cap of 10 are read, while a cap of 9 refuses them
    // and names both numbers. A dangling link counts as missing, but a loop of links is refused.
    const Case cases[] = {
        {folder / "ten.txt", 10, S::Read, "0123456789"},
        {folder / "ten.txt", 9, S::Refused, "is 10 bytes, more than the 9 allowed"},
        {folder / "empty.txt", 10, S::Read, ""},
        {folder / "link-to-file", 10, S::Read, "0123456789"},
        {folder / "missing", 10, S::Missing, "does not exist"},
        {folder / "dangling", 10, S::Missing, "does not exist"},
        {folder / "folder", 10, S::Refused, "is a folder, not a file"},
        {folder / "pipe", 10, S::Refused, "is a pipe, not a file"},
        {"/dev/zero", 10, S::Refused, "is a character device, not a file"},
        {folder / "link-to-zero", 10, S::Refused, "is a character device, not a file"},
        {folder / "loop-a", 10, S::Refused, "is a loop of symbolic links"},
        // Files under /proc report no size; the cap still holds while reading.
        {"/proc/self/maps", 16, S::Refused, "is more than the 16 bytes allowed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.string());
        const ReadResult r = readFile(c.file, c.cap);
        EXPECT_EQ(r.status, c.status);
        // The last column holds the expected bytes for a successful read and the whole problem
        // text for the other outcomes.
        EXPECT_EQ(r.status == S::Read ? r.bytes : r.problem, c.bytesOrProblem);
    }
}

TEST_F(FileService, AWriteReplacesTheFileWholeAndKeepsItsPermissions) {
    const fs::path file = put("data.json", "old");
    // Narrowed to 0600 so that the later check can tell kept permissions from the 0644 that a new
    // file would get under a umask of 022.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);

    // An empty string means success; any other result is the problem text.
    EXPECT_EQ(writeFileAtomically(file, "new contents"), "");

    EXPECT_EQ(text(file), "new contents");
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    // Checked before fresh.json is made, so a single name proves that no temporary file stayed
    // behind.
    EXPECT_EQ(names(), std::vector<std::string>{"data.json"});
    EXPECT_EQ(writeFileAtomically(folder / "fresh.json", "made"), "");
    EXPECT_EQ(text(folder / "fresh.json"), "made");
}

TEST_F(FileService, AWriteThroughALinkWritesTheTargetAndKeepsTheLink) {
    fs::create_directories(folder / "real");
    const fs::path target = put("real/level.json", "old");
    fs::create_symlink("real/level.json", folder / "level.json");  // relative, as authors make them
    fs::create_symlink(folder / "level.json", folder / "chain.json");

    EXPECT_EQ(writeFileAtomically(folder / "chain.json", "new"), "");

    EXPECT_TRUE(fs::is_symlink(folder / "level.json"));
    EXPECT_TRUE(fs::is_symlink(folder / "chain.json"));
    EXPECT_EQ(text(target), "new");
    EXPECT_EQ(linkTarget(folder / "chain.json"), folder / "real" / "level.json");
    EXPECT_EQ(names(), (std::vector<std::string>{"chain.json", "level.json", "real"}));
    EXPECT_TRUE(temporaryFiles(folder / "chain.json").empty());
    EXPECT_EQ(fs::directory_iterator(folder / "real")->path(), target);  // the only entry
}

// Each write makes a temporary file of its own name, beside the link's target, and takes
// none that is there already: a link planted at the name it would take next, or the file
// of another writer, is passed over, never followed or replaced.
TEST_F(FileService, EachWriteHasATemporaryFileOfItsOwn) {
    const fs::path victim = put("victim.txt", "keep me");
    const fs::path file = put("save.data", "old");
    const fs::path other = put("save.data.999999999.1.tmp", "another writer's");
    std::vector<fs::path> seen;
    const auto look = [&](WriteStep step) {
        if (step == WriteStep::Rename) seen = temporaryFiles(file);
        return true;
    };
    ASSERT_EQ(writeFileAtomically(file, "first", look), "");
    ASSERT_EQ(seen.size(), 2u);
    const fs::path first = seen[0] == other ? seen[1] : seen[0];
    EXPECT_TRUE(isTemporaryFileOf(first, file));
    // The names this process takes next, planted.
    const std::string pid = std::to_string(::getpid());
    const std::string own = "save.data." + pid + ".";
    ASSERT_EQ(first.filename().string().rfind(own, 0), 0u) << first;
    const unsigned long count = std::stoul(first.filename().string().substr(own.size()));
    for (unsigned long n = count + 1; n <= count + 3; ++n) {
        fs::create_symlink(victim,
                           folder / ("save.data." + pid + "." + std::to_string(n) + ".tmp"));
    }

    ASSERT_EQ(writeFileAtomically(file, "second", look), "");

    EXPECT_EQ(text(file), "second");
    EXPECT_EQ(text(victim), "keep me");
    EXPECT_EQ(text(other), "another writer's");
    EXPECT_EQ(seen.size(), 5u);  // the planted three, the other writer's and its own
    EXPECT_EQ(temporaryFiles(file).size(), 4u);
    // Cleared by a writer that knows it is alone; nothing else goes.
    // Every file's, and nothing else: not a name without the process id and count.
    put("prefs.json.12.3.tmp", "");
    put("save.data.tmp", "");
    put("12.3.tmp", "");
    EXPECT_EQ(removeTemporaryFilesIn(folder), 5);
    EXPECT_EQ(names(),
              (std::vector<std::string>{"12.3.tmp", "save.data", "save.data.tmp", "victim.txt"}));
    EXPECT_FALSE(isTemporaryFileOf(folder / "save.data.tmp", file));
    EXPECT_FALSE(isTemporaryFileOf(folder / "save.data.1.tmp", file));
    EXPECT_FALSE(isTemporaryFileOf(folder / "save.data.x.1.tmp", file));
    EXPECT_FALSE(isTemporaryFileOf(folder / "other.data.1.1.tmp", file));
}

TEST_F(FileService, AFailedWriteLeavesTheFileAndNoTemporaryFile) {
    fs::create_directories(folder / "taken" / "inside");  // a folder where the file should go
    const std::string problem = writeFileAtomically(folder / "taken", "x");
    EXPECT_EQ(problem.rfind("cannot put " + (folder / "taken.").string(), 0), 0u) << problem;
    EXPECT_TRUE(problem.ends_with(".tmp in place: Is a directory")) << problem;
    EXPECT_TRUE(fs::is_directory(folder / "taken" / "inside"));
    EXPECT_EQ(names(), std::vector<std::string>{"taken"});

    const std::string noFolder = writeFileAtomically(folder / "gone" / "a.json", "x");
    EXPECT_EQ(
        noFolder.rfind("cannot create the temporary file " + (folder / "gone/a.json.").string(), 0),
        0u)
        << noFolder;
    EXPECT_TRUE(noFolder.ends_with(".tmp: No such file or directory")) << noFolder;

    // Stopped at each step, the write leaves nothing behind.
    const fs::path file = put("kept.json", "kept");
    for (WriteStep stop :
         {WriteStep::CreateTemp, WriteStep::WriteTemp, WriteStep::SyncTemp, WriteStep::Rename}) {
        SCOPED_TRACE(static_cast<int>(stop));
        EXPECT_NE(writeFileAtomically(file, "new", [&](WriteStep s) { return s != stop; }), "");
        EXPECT_EQ(text(file), "kept");
        EXPECT_EQ(names(), (std::vector<std::string>{"kept.json", "taken"}));
    }
}

// The newest file takes .bad and older ones shift up by one. After three moves .bad is "third",
// .bad.1 the folder and .bad.2 "first"; the fourth move puts the pipe in .bad, pushes the others
// along and drops "first".
TEST_F(FileService, MovingAsideKeepsTheLatestThreeWhateverTheyAre) {
    const fs::path file = folder / "save.data";
    put("save.data", "first");
    ASSERT_TRUE(moveAside(file));
    fs::create_directory(file);  // a folder in place of the file
    ASSERT_TRUE(moveAside(file));
    put("save.data", "third");
    ASSERT_TRUE(moveAside(file));
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    const MoveAsideResult last = moveAside(file);

    ASSERT_TRUE(last) << last.problem;
    EXPECT_EQ(last.movedTo, badPath(file));
    EXPECT_EQ(fs::status(badPath(file)).type(), fs::file_type::fifo);
    EXPECT_EQ(text(badPath(file, 1)), "third");
    EXPECT_TRUE(fs::is_directory(badPath(file, 2)));
    EXPECT_EQ(names(),
              (std::vector<std::string>{"save.data.bad", "save.data.bad.1", "save.data.bad.2"}));
    EXPECT_FALSE(moveAside(file));  // nothing left to move
}

TEST_F(FileService, TheObserverHearsOfEachFilePutInPlaceOrMovedAsideAndOfNothingElse) {
    std::vector<fs::path> told;
    setChangeObserver([&](const fs::path& file) { told.push_back(file); });
    // A failed ASSERT returns from the test early. This destructor then still clears the observer,
    // which would otherwise keep a reference to the dead vector; being declared after told, it
    // runs before told is destroyed.
    struct Unset {
        ~Unset() { setChangeObserver({}); }
    } unset;
    const fs::path save = folder / "save.data";
    ASSERT_EQ(writeFileAtomically(save, "one"), "");
    // A write stopped before the rename changed nothing, so nobody is told.
    EXPECT_NE(writeFileAtomically(save, "two", [](WriteStep s) { return s != WriteStep::Rename; }),
              "");
    ASSERT_TRUE(moveAside(save));
    EXPECT_FALSE(moveAside(save));  // nothing left to move
    (void)readFile(badPath(save), 100);
    setChangeObserver({});
    ASSERT_EQ(writeFileAtomically(save, "three"), "");
    // One entry comes from the first write and one from the move. The move reports the path the
    // file left, not its .bad path, and the write after the observer was cleared adds nothing.
    EXPECT_EQ(told, (std::vector<fs::path>{save, save}));
}

}  // namespace
}  // namespace platform::files
