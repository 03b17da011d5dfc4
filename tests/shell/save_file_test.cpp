// The save file on disk: the exact bytes written, atomic replacement, interrupted saves,
// loading of missing, damaged and foreign files, the damaged files kept, and saved values
// that are mended.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/log.hpp"
#include "shell/save_file.hpp"
#include "support/temp_folder.hpp"

namespace carpool {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;
using platform::files::badPath;
using platform::files::temporaryFiles;
using platform::files::WriteStep;

// Gives each test its own temporary folder and captures the log, so a test can compare the bytes
// on disk, the record read from them and the messages logged on the way. A test puts bytes at
// `file` or saves a record there, calls the loader or writer, then checks the folder and the log.
class SaveFileTest : public ::testing::Test {
  protected:
    void SetUp() override { file = folder / "save.data"; }

    // A file that cannot be opened gives an empty vector, not a failure, so tests that care
    // whether a file is there also ask `fs::exists`.
    static Bytes read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Binary mode keeps the bytes as given, and truncation drops the longer content an earlier
    // case may have left at the same path.
    static void put(const fs::path& path, const Bytes& bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
    int warnings() const { return countLevel(platform::LogLevel::Warning); }
    int errors() const { return countLevel(platform::LogLevel::Error); }
    // Counts exact matches of one level since the log was last cleared, so a warning does not
    // count as an error or the other way round.
    int countLevel(platform::LogLevel level) const {
        int n = 0;
        for (const platform::LogLine& line : log.lines()) n += line.level == level ? 1 : 0;
        return n;
    }

    // `temp` must stay declared before `folder`: members are initialised in declaration order, and
    // `folder` takes its path from `temp`.
    carpool::testing::TempFolder temp;
    fs::path folder = temp.path();
    fs::path file;
    platform::LogCapture log;
};

// Adds only the characters, with no length and no terminator. The caller pushes the length byte
// first, such as 7 before "Carpool".
void append(Bytes& out, const std::string& text) {
    out.insert(out.end(), text.begin(), text.end());
}

// Pins the format independently of the loader: a change made to writer and reader alike would
// still pass a round trip but fails here.
TEST_F(SaveFileTest, WritesTheRecordLayoutByteForByte) {
    Bytes expected = {
        0x00,                    // SerializationHeaderRecord
        0x01, 0x00, 0x00, 0x00,  // RootId 1
        0xFF, 0xFF, 0xFF, 0xFF,  // HeaderId -1
        0x01, 0x00, 0x00, 0x00,  // MajorVersion 1
        0x00, 0x00, 0x00, 0x00,  // MinorVersion 0
        0x0C,                    // BinaryLibrary
        0x02, 0x00, 0x00, 0x00,  // LibraryId 2
        0x07,                    // name length
    };
    append(expected, "Carpool");
    // The library id 2 given above returns at the end of the member types, tying the class to
    // "Carpool". The length 0x10 is the 16 characters of "Carpool.SaveData".
    expected.insert(expected.end(), {
                                        0x05,                    // ClassWithMembersAndTypes
                                        0x01, 0x00, 0x00, 0x00,  // ObjectId 1
                                        0x10,                    // name length
                                    });
    append(expected, "Carpool.SaveData");
    expected.insert(expected.end(), {0x04, 0x00, 0x00, 0x00});  // MemberCount 4
    expected.push_back(21);
    append(expected, "privacyPolicyAccepted");
    expected.push_back(11);
    append(expected, "levelStarts");
    expected.push_back(5);
    append(expected, "level");
    expected.push_back(5);
    append(expected, "coins");
    // The values follow in the order of the member names. 0x01020304 has four different bytes, so
    // a wrong byte order shows as 01 02 03 04 instead of 04 03 02 01; -2 checks the two's
    // complement form.
    expected.insert(expected.end(), {
                                        0x00, 0x00, 0x00, 0x00,  // binary types: Primitive
                                        0x01, 0x08, 0x08, 0x08,  // Boolean, Int32 x3
                                        0x02, 0x00, 0x00, 0x00,  // LibraryId 2
                                        0x01,                    // privacyPolicyAccepted
                                        0x04, 0x03, 0x02, 0x01,  // levelStarts 0x01020304
                                        0x07, 0x00, 0x00, 0x00,  // level 7
                                        0xFE, 0xFF, 0xFF, 0xFF,  // coins -2
                                        0x0B,                    // MessageEnd
                                    });

    ASSERT_TRUE(writeSaveFile(file, {true, 0x01020304, 7, -2}));
    EXPECT_EQ(read(file), expected);
}

TEST_F(SaveFileTest, SavedRecordLoadsBackAndReplacesTheOldOne) {
    ASSERT_TRUE(writeSaveFile(file, {false, 1, 2, 3}));
    ASSERT_TRUE(writeSaveFile(file, {true, 0, 12, 450}));
    EXPECT_EQ(loadSaveFile(file), (SaveData{true, 0, 12, 450}));
    EXPECT_TRUE(temporaryFiles(file).empty());
    EXPECT_TRUE(log.lines().empty());
}

// A first run is no error: the loader returns the defaults, logs nothing and creates neither a
// save file nor a damaged copy.
TEST_F(SaveFileTest, MissingFileGivesAFreshRecordQuietly) {
    EXPECT_EQ(loadSaveFile(file), SaveData{});
    EXPECT_TRUE(log.lines().empty());
    EXPECT_FALSE(fs::exists(file));
    EXPECT_FALSE(fs::exists(badPath(file)));
}

TEST_F(SaveFileTest, UnreadableFileIsMovedAsideWithOneWarning) {
    Bytes valid = encodeSaveData({true, 3, 41, 1250});
    // Cuts the end marker and the four bytes of coins, so the data ends where the last value
    // should start.
    Bytes truncated(valid.begin(), valid.end() - 5);
    Bytes trailing = valid;
    trailing.push_back(0);
    Bytes wrongType = valid;
    // Counts back from the end: 1 byte of end marker, 13 of values (one boolean, three 4-byte
    // integers), 4 of library id, then 4 of member types, which lands on the first type.
    wrongType[valid.size() - 1 - 13 - 4 - 4] = 8;  // privacyPolicyAccepted declared Int32
    Bytes hugeName = valid;
    // Lengths carry seven bits per byte, lowest first, and a set high bit means more follow. FF FF
    // FF FF 07 is therefore four groups of 0x7F and a final 7, or 2147483647. The loader must
    // refuse it and not try to read that much.
    hugeName[22] = 0xFF;  // library name length 0x7FFFFFFF
    hugeName.insert(hugeName.begin() + 23, {0xFF, 0xFF, 0xFF, 0x07});
    Bytes oversized = valid;
    // Starts with a valid record, yet the expected message is about the size and not about
    // trailing bytes, so the size limit has to be applied first.
    oversized.resize(1 << 20, 0);
    const std::string textFile = "level=12\ncoins=450\n";

    struct Case {
        const char* what;
        Bytes bytes;
        const char* problem;
    };
    const Case cases[] = {
        {"empty", {}, "truncated stream header"},
        {"truncated", truncated, "truncated"},
        {"trailing bytes", trailing, "trailing"},
        {"wrong member type", wrongType, "primitive type 8"},
        {"huge length prefix", hugeName, "of 2147483647 bytes"},
        {"oversized", oversized, "is 1048576 bytes, more than the 65536 allowed"},
        {"some other file", Bytes(textFile.begin(), textFile.end()), "record type"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears every kept copy, so the file found at `badPath(file)` below comes from this case
        // and not from the one before.
        for (int n = 0; n < platform::files::kKeptBadFiles; ++n) fs::remove(badPath(file, n));
        put(file, c.bytes);
        log.clear();

        EXPECT_EQ(loadSaveFile(file), SaveData{});

        EXPECT_FALSE(fs::exists(file));
        // The damaged bytes are kept unchanged, and the single log line must name both the file
        // and the reason.
        EXPECT_EQ(read(badPath(file)), c.bytes);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(warnings(), 1);
        const std::string& line = log.lines()[0].text;
        EXPECT_NE(line.find(file.string()), std::string::npos) << line;
        EXPECT_NE(line.find(c.problem), std::string::npos) << line;
    }
}

// Each start-up with a damaged file moves it aside; the three latest are kept, so a
// second bad file cannot destroy the only copy of the player's progress.
TEST_F(SaveFileTest, TheThreeLatestDamagedFilesAreKept) {
    // The second byte marks the run that left the file. After four runs the newest copy is 4,
    // followed by 3 and 2, and the copy of run 1 has been dropped.
    for (uint8_t run = 1; run <= 4; ++run) {
        put(file, {0x00, run});
        EXPECT_EQ(loadSaveFile(file), SaveData{});
    }
    EXPECT_EQ(read(badPath(file)), (Bytes{0x00, 4}));
    EXPECT_EQ(read(badPath(file, 1)), (Bytes{0x00, 3}));
    EXPECT_EQ(read(badPath(file, 2)), (Bytes{0x00, 2}));
    EXPECT_FALSE(fs::exists(badPath(file, 3)));
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(warnings(), 4);
    EXPECT_TRUE(log.contains("moved it to " + badPath(file).string()));
}

// A value no game could have saved is mended with one warning per field, never left to
// lock the board; a consent byte other than 0 or 1 reads as true.
TEST_F(SaveFileTest, OutOfRangeValuesAreMendedWithAWarningEach) {
    Bytes bytes = encodeSaveData({false, -3, -5, -100});
    // Steps back over the end marker and three 4-byte integers to reach the boolean. It is patched
    // by hand because a bool can only be encoded as 0 or 1.
    bytes[bytes.size() - 1 - 12 - 1] = 7;  // the consent byte
    put(file, bytes);

    EXPECT_EQ(loadSaveFile(file), (SaveData{true, 0, 0, 0}));

    // Mending happens only in the returned record. The file keeps its bad values until the next
    // save.
    EXPECT_EQ(read(file), bytes);  // nothing is moved aside or rewritten
    EXPECT_EQ(log.texts(),
              (std::vector<std::string>{
                  "Kivo: save file " + file.string() + ": levelStarts -3 is below 0; read as 0",
                  "Kivo: save file " + file.string() + ": level -5 is below 0; read as 0",
                  "Kivo: save file " + file.string() + ": coins -100 is below 0; read as 0",
              }));
}

// Through a link the save writes the link's target; the link stays.
TEST_F(SaveFileTest, ASaveThroughALinkWritesItsTarget) {
    fs::create_directories(folder / "elsewhere");
    const fs::path target = folder / "elsewhere" / "record.bin";
    ASSERT_TRUE(writeSaveFile(target, {false, 0, 1, 10}));
    fs::create_symlink(target, file);

    ASSERT_TRUE(writeSaveFile(file, {true, 0, 2, 20}));

    // Renaming a new file over the link would leave a plain file here and the old record in the
    // target, so both the link and the target are checked.
    EXPECT_TRUE(fs::is_symlink(file));
    EXPECT_EQ(loadSaveFile(target), (SaveData{true, 0, 2, 20}));
    EXPECT_EQ(loadSaveFile(file), (SaveData{true, 0, 2, 20}));
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(folder / "elsewhere")) {
        left.push_back(entry.path().filename().string());
    }
    // The target's folder must hold nothing else, so a temporary file made beside the target is
    // gone once the save ends.
    EXPECT_EQ(left, std::vector<std::string>{"record.bin"});
}

// The save that follows a failed load writes to the original path, which the move has freed, and
// must not touch the copy set aside.
TEST_F(SaveFileTest, NextSaveAfterADamagedFileKeepsTheDamagedCopy) {
    const Bytes damaged = {0x00, 0x01, 0x02};
    put(file, damaged);
    SaveData data = loadSaveFile(file);
    data.level = 1;
    ASSERT_TRUE(writeSaveFile(file, data));
    EXPECT_EQ(loadSaveFile(file).level, 1);
    EXPECT_EQ(read(badPath(file)), damaged);
}

// A pipe must not block the start-up waiting for a writer.
TEST_F(SaveFileTest, FolderOrPipeInPlaceOfTheFileIsMovedAside) {
    for (bool pipe : {false, true}) {
        SCOPED_TRACE(pipe ? "pipe" : "folder");
        // Clears the folder moved here by the first round, so that the type checked at the end
        // belongs to this round.
        fs::remove_all(badPath(file));
        log.clear();
        if (pipe) {
            ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
        } else {
            fs::create_directory(file);
        }

        EXPECT_EQ(loadSaveFile(file), SaveData{});

        EXPECT_EQ(warnings(), 1);
        EXPECT_TRUE(log.contains(pipe ? "is a pipe, not a file" : "is a folder, not a file"));
        EXPECT_FALSE(fs::exists(file));
        // The type survives the move, so the object itself was moved and not replaced by a file
        // with its content.
        EXPECT_EQ(fs::status(badPath(file)).type(),
                  pipe ? fs::file_type::fifo : fs::file_type::directory);
    }
}

// Stops a save at each step in turn. Whichever step is refused, the old record must stay byte for
// byte, the temporary file must be gone and one error must name the file.
TEST_F(SaveFileTest, SaveStoppedAtAnyStepKeepsTheOldFile) {
    const SaveData old{true, 0, 5, 100};
    for (WriteStep stop :
         {WriteStep::CreateTemp, WriteStep::WriteTemp, WriteStep::SyncTemp, WriteStep::Rename}) {
        SCOPED_TRACE(static_cast<int>(stop));
        ASSERT_TRUE(writeSaveFile(file, old));
        const Bytes before = read(file);
        std::vector<WriteStep> reached;
        log.clear();

        // The callback is asked at each step, and returning false ends the save there. Recording
        // the steps shows that none is asked about after the refused one.
        const bool saved = writeSaveFile(file, {true, 0, 6, 200}, [&](WriteStep step) {
            reached.push_back(step);
            return step != stop;
        });

        EXPECT_FALSE(saved);
        ASSERT_FALSE(reached.empty());
        EXPECT_EQ(reached.back(), stop);
        EXPECT_EQ(read(file), before);
        EXPECT_EQ(loadSaveFile(file), old);
        EXPECT_TRUE(temporaryFiles(file).empty());
        EXPECT_EQ(errors(), 1);
        EXPECT_TRUE(log.contains(file.string()));
    }
}

TEST_F(SaveFileTest, TemporaryFileHoldsTheNewRecordUntilTheRename) {
    ASSERT_TRUE(writeSaveFile(file, {false, 0, 5, 100}));
    // Hides the fixture's `temp` folder inside this test.
    Bytes temp;
    writeSaveFile(file, {false, 0, 6, 200}, [&](WriteStep step) {
        if (step == WriteStep::Rename) {
            // At the rename step the callback runs before the rename itself, so the temporary file
            // still exists and must already be complete. `at(0)` throws if there is none.
            temp = read(temporaryFiles(file).at(0));
        }
        return true;
    });
    EXPECT_EQ(temp, encodeSaveData({false, 0, 6, 200}));
    EXPECT_EQ(loadSaveFile(file).level, 6);
}

// A kill between writing and renaming leaves a temporary file behind; the next write
// takes a name of its own and leaves it alone (the shell clears it at start-up).
TEST_F(SaveFileTest, LeftoverTemporaryFileIsIgnored) {
    ASSERT_TRUE(writeSaveFile(file, {false, 0, 5, 100}));
    const fs::path leftover = folder / "save.data.999999999.7.tmp";
    put(leftover, {0x00, 0x01});

    EXPECT_EQ(loadSaveFile(file).level, 5);
    EXPECT_TRUE(log.lines().empty());
    ASSERT_TRUE(writeSaveFile(file, {false, 0, 6, 100}));
    EXPECT_EQ(loadSaveFile(file).level, 6);
    // Finding just the leftover shows two things: its name is recognised as a temporary file of
    // this save, and the new write removed its own.
    EXPECT_EQ(temporaryFiles(file), std::vector<fs::path>{leftover});
}

// The writer does not create the parent folder. It returns false with one error naming the path,
// so callers must make the folder beforehand.
TEST_F(SaveFileTest, SaveIntoAMissingFolderFailsWithAnError) {
    const fs::path lost = folder / "gone" / "save.data";
    EXPECT_FALSE(writeSaveFile(lost, {true, 0, 1, 1}));
    EXPECT_EQ(errors(), 1);
    EXPECT_TRUE(log.contains(lost.string()));
    EXPECT_FALSE(fs::exists(lost));
}

}  // namespace
}  // namespace carpool
