// Every reader of the game's files against hostile ones: a device, a pipe, a link to a
// device, a folder, an empty file, a huge one, and for the JSON readers a NUL byte, a key
// given twice, deep nesting and a number out of range. Each answers at once (a pipe or a
// device never blocks it, a huge file is never read) with one line that names the file
// and says what is wrong.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "board/level_asset_file.hpp"
#include "board/scene_data.hpp"
#include "platform/core/log.hpp"
#include "platform/core/resources.hpp"
#include "platform/files/data_limits.hpp"
#include "platform/files/file_service.hpp"
#include "platform/image/png.hpp"
#include "shell/save_file.hpp"
#include "shell/settings_data.hpp"
#include "support/temp_folder.hpp"

namespace carpool {
namespace {

namespace fs = std::filesystem;
namespace limits = platform::limits;

// A reader: where it reads, how much it takes, a valid file of its own, and the one way
// it answers (an error it returns, or a line it logs).
struct Reader {
    const char* name;
    fs::path file;
    // The largest size accepted, in bytes; the test makes a file of cap + 1.
    std::size_t cap;
    std::string valid;  // JSON readers only: a file it reads without a problem
    // A valid file with one number out of range, and the problem that number is.
    std::string outOfRange;
    const char* outOfRangeProblem;
    // Reads the file and returns the problems found, one line each. An empty list means the file
    // was accepted.
    std::function<std::vector<std::string>()> read;
};

// The lines a call logged at warning level or above.
std::vector<std::string> logged(const std::function<void()>& call) {
    // Captures for the length of this call only, so each reading starts with no lines from an
    // earlier one.
    platform::LogCapture log;
    call();
    std::vector<std::string> lines;
    for (const platform::LogLine& line : log.lines()) {
        if (line.level >= platform::LogLevel::Warning) lines.push_back(line.text);
    }
    return lines;
}

class HostileFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(root / "Resources");
        fs::create_directories(root / "levels");
        // The sample scene data names levels.json, which names a.json, so both have to exist and
        // be valid before the readers run.
        std::ofstream(root / "levels" / "a.json") << levelAssetToJson(LevelScriptable());
        std::ofstream(root / "levels" / "levels.json") << R"(["a.json"])";
        previousRoot = platform::assets::root();
        // The settings and text style readers take no path and look under the assets root, so it
        // has to be this folder.
        platform::assets::setRoot(root);
    }
    void TearDown() override { platform::assets::setRoot(previousRoot); }

    std::vector<Reader> readers() const {
        const std::string scene =
            R"({"SettingsScript": {"midfields": [{"needLevel": 1}]},
                "GameManager": {"levelList": "levels/levels.json", "coinEarnAmount": 10}})";
        std::string sceneOutOfRange = scene;
        // The search includes the closing brace to find the coin amount, but replaces only the two
        // digits. 4294967296 is 2 to the power of 32, too large for a 32-bit integer.
        sceneOutOfRange.replace(sceneOutOfRange.find("10}"), 2, "4294967296");
        // The lambdas below take copies of the paths they need, because they run after this
        // function has returned.
        const fs::path r = root;
        // Order matters: the level list's turn ends with levels.json removed, so the scene data
        // that refers to it has to come earlier.
        return {
            {"level asset", r / "levels" / "level.json", limits::kMaxLevelAssetBytes,
             levelAssetToJson(LevelScriptable()),
             [] {
                 std::string text = levelAssetToJson(LevelScriptable());
                 // Relies on the writer's exact spacing, 11 characters. If the text is not found,
                 // replace throws std::out_of_range and does not pass an unchanged file on.
                 text.replace(text.find("\"design\": 0"), 11, "\"design\": 4294967296");
                 return text;
             }(),
             "design: 4294967296 is not between -2147483648 and 2147483647",
             [f = r / "levels" / "level.json"] {
                 return std::vector<std::string>{readLevelAsset(f).errors};
             }},
            {"scene data", r / "scenes" / "game.json", limits::kMaxSceneDataBytes, scene,
             sceneOutOfRange,
             "GameManager.coinEarnAmount: 4294967296 is not between -2147483648 and 2147483647",
             [f = r / "scenes" / "game.json", r] { return loadSceneData(f, r).errors; }},
            {"level list", r / "levels" / "levels.json", limits::kMaxLevelListBytes,
             R"(["a.json"])", "[1e400]", "invalid JSON: number overflow parsing '1e400'",
             [f = r / "levels" / "levels.json"] { return readLevelList(f).errors; }},
            {"settings", r / "Resources" / "SettingsData.json", limits::kMaxSettingsBytes,
             R"({"otherSettings": {"fadeTime": 1}})", R"({"otherSettings": {"fadeTime": 1e300}})",
             "otherSettings.fadeTime: 1e+300 is out of range; its default is used",
             [] { return logged([] { (void)loadSettingsResource(); }); }},
            {"text styles", r / "Resources" / "Styles.json", limits::kMaxTextStylesBytes,
             R"({"t1": {"outline": true}})",
             R"({"t1": {"fontSettings": {"fontScaleSize": -1e39}}})",
             "t1.fontSettings.fontScaleSize: -1e+39 is out of range; its default is used",
             [] { return logged([] { (void)loadTextSettingsResource("Styles"); }); }},
            {"save file", r / "save.data", limits::kMaxSaveFileBytes, "", "", "",
             [f = r / "save.data"] { return logged([&] { (void)loadSaveFile(f); }); }},
            {"level image", r / "levels" / "bottom.png", limits::kMaxImageFileBytes, "", "", "",
             [f = r / "levels" / "bottom.png"] {
                 const platform::PngResult png = platform::loadPng(f, limits::kBottomImage);
                 // A PNG error is joined to the path here, to give the same kind of line as the
                 // other readers.
                 return png ? std::vector<std::string>{}
                            : std::vector<std::string>{f.string() + ": " + png.error};
             }},
        };
    }

    // Declared before root, which is initialised from its path.
    testing::TempFolder temp;
    fs::path root = temp.path();
    fs::path previousRoot;
};

void writeFile(const fs::path& file, const std::string& bytes) {
    // Needed for files in folders that SetUp does not create, such as scenes.
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

TEST_F(HostileFiles, EachReaderAnswersAtOnceWithOneLineNamingTheFile) {
    struct Hostile {
        const char* name;
        bool jsonOnly;
        // Puts the hostile thing at the reader's own path.
        std::function<void(const Reader&)> make;
        // The text expected within the reader's line. It is a function because some texts depend
        // on the reader's cap or sample.
        std::function<std::string(const Reader&)> problem;
    };
    const auto fixed = [](const char* text) {
        return [text](const Reader&) { return std::string(text); };
    };
    // A plain open for reading waits on a pipe that has no writer, and /dev/zero never ends, so a
    // reader has to check what it was given before it reads. The nesting case uses 17 brackets,
    // one more than the 16 levels allowed.
    const std::vector<Hostile> hostiles = {
        {"device (linked, as only root can make one)", false,
         [](const Reader& r) { fs::create_symlink("/dev/null", r.file); },
         fixed("is a character device, not a file")},
        {"pipe", false, [](const Reader& r) { ASSERT_EQ(::mkfifo(r.file.c_str(), 0600), 0); },
         fixed("is a pipe, not a file")},
        {"link to an endless device", false,
         [](const Reader& r) { fs::create_symlink("/dev/zero", r.file); },
         fixed("is a character device, not a file")},
        {"folder", false, [](const Reader& r) { fs::create_directories(r.file); },
         fixed("is a folder, not a file")},
        {"empty", false, [](const Reader& r) { writeFile(r.file, ""); },
         [](const Reader& r) -> std::string {
             // Only JSON readers carry a valid sample. Of the other two, the image is told by its
             // extension, and the save file fails at its very first header.
             if (r.valid.empty()) {
                 return r.file.extension() == ".png"
                            ? "not a PNG image"
                            : "is not a save record: truncated stream header at byte 0";
             }
             return "is empty";
         }},
        {"one byte over the cap", false,
         [](const Reader& r) {
             writeFile(r.file, "");
             // Sets the length without writing the content, so even a large cap costs little. The
             // file has to exist first.
             fs::resize_file(r.file, r.cap + 1);
         },
         [](const Reader& r) {
             return "is " + std::to_string(r.cap + 1) + " bytes, more than the " +
                    std::to_string(r.cap) + " allowed";
         }},
        {"NUL byte", true,
         [](const Reader& r) { writeFile(r.file, r.valid + std::string(1, '\0') + "{}"); },
         [](const Reader& r) {
             const auto lines = std::count(r.valid.begin(), r.valid.end(), '\n');
             return "holds a NUL byte at line " + std::to_string(lines + 1);
         }},
        {"key given twice", true,
         [](const Reader& r) {
             // Puts the repeated key ahead of the sample's own fields. The level list has no
             // brace, so find returns npos, npos + 1 wraps to 0 and the whole list is appended;
             // the repeated key still comes first and is what must be reported.
             writeFile(r.file, "{\"a\": 1, \"a\": 1, " + r.valid.substr(r.valid.find('{') + 1));
         },
         fixed("field \"a\" appears twice")},
        {"deep nesting", true,
         [](const Reader& r) { writeFile(r.file, std::string(17, '[') + std::string(17, ']')); },
         fixed("nested deeper than 16 levels")},
        {"number out of range", true, [](const Reader& r) { writeFile(r.file, r.outOfRange); },
         [](const Reader& r) { return std::string(r.outOfRangeProblem); }},
    };

    for (const Reader& reader : readers()) {
        if (!reader.valid.empty()) {
            writeFile(reader.file, reader.valid);
            // Shows first that a good file gives no lines, so a line in the cases below comes from
            // the hostile file.
            EXPECT_EQ(reader.read(), std::vector<std::string>{}) << reader.name << ": valid file";
        }
        for (const Hostile& hostile : hostiles) {
            if (hostile.jsonOnly && reader.valid.empty()) continue;
            // Adds the reader and the case to each failure message, as all of them share one test.
            SCOPED_TRACE(std::string(reader.name) + ", " + hostile.name);
            const fs::path& file = reader.file;
            // Also removes folders, and for a link removes the link itself and not the device it
            // points to.
            fs::remove_all(file);
            // Clears the paths badPath gives for 0 to 2 as well, so nothing left there carries
            // over from one case to the next.
            for (int n = 0; n < 3; ++n) fs::remove_all(platform::files::badPath(file, n));
            // Links and pipes are made without creating their folder, so it has to be there
            // already.
            fs::create_directories(file.parent_path());
            hostile.make(reader);
            const std::vector<std::string> lines = reader.read();
            // Must stop the test on failure, because the checks below read lines[0].
            ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
            EXPECT_NE(lines[0].find(file.string()), std::string::npos) << lines[0];
            EXPECT_NE(lines[0].find(hostile.problem(reader)), std::string::npos) << lines[0];
            fs::remove_all(file);
        }
    }
}

}  // namespace
}  // namespace carpool
