// The designer's operations behind carpool-tool new, decode and validate: what they
// write, what they print, their exit codes, and that a failure leaves the asset as it was.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "board/level_asset_file.hpp"
#include "board/level_authoring.hpp"
#include "level_test_support.hpp"
#include "platform/core/log.hpp"
#include "platform/image/png.hpp"

namespace carpool {
namespace {

using testing::drawImage;
using testing::readText;
using testing::TempFolder;
using testing::writeText;

// Gives each test its own folder with a 3 x 2 bottom image and a 3 x 3 top image, one character to
// a pixel, and the streams the operations print to. The tests redraw or damage those files, run an
// operation, then compare its result, its messages and what is on disk.
class LevelAuthoring : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directories(folder.path() / "art");
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // its images.
        ASSERT_EQ(platform::writePng(folder / "art/bottom.png", drawImage({"R.B", "T.."})), "");
        ASSERT_EQ(platform::writePng(folder / "art/top.png", drawImage({"RBB", "RBB", "RBB"})), "");
    }

    // Runs the create operation on the fixture's paths. What it prints is added to `out` and
    // `err`, so a test that calls more than one operation clears a stream before comparing its
    // whole text.
    AuthoringResult create(Design design = Design::Car, bool replace = false) {
        NewLevelOptions options;
        options.file = asset;
        options.bottom = folder / "art/bottom.png";
        options.top = folder / "art/top.png";
        options.design = design;
        options.replace = replace;
        return createLevelFile(options, out, err);
    }

    TempFolder folder;
    // Built from `folder`, so it must stay declared after it: members are initialised in the order
    // of their declaration.
    std::filesystem::path asset = folder / "level.json";
    std::ostringstream out;
    std::ostringstream err;
    platform::LogCapture log;
};

TEST_F(LevelAuthoring, NewMakesADecodedAssetWithImagePathsRelativeToIt) {
    ASSERT_EQ(create(Design::Stickman), AuthoringResult::Done) << err.str();
    const LevelAssetResult read = readLevelAsset(asset);
    ASSERT_TRUE(read) << read.error;
    const LevelScriptable& level = *read.level;
    EXPECT_EQ(level.spr_bottom, "art/bottom.png");
    EXPECT_EQ(level.spr_top, "art/top.png");
    EXPECT_EQ(level.design, Design::Stickman);
    EXPECT_EQ(level.red, LevelScriptable().red);
    // One entry per pixel, the '.' ones included: 3 x 2 gives 6 and 3 x 3 gives 9. The single T
    // gives the one tube.
    EXPECT_EQ(level.field_bottom.size(), 6u);
    EXPECT_EQ(level.field_top.size(), 9u);
    ASSERT_EQ(level.field_tube.size(), 1u);
    EXPECT_NE(out.str().find("field_bottom 3 x 2, field_top 3 x 3, 1 tube"), std::string::npos)
        << out.str();
    // The fresh tube entry still needs its mouth and cars: the designer is told.
    EXPECT_NE(out.str().find("field_tube[0]: no cars inside"), std::string::npos) << out.str();
    // An unfinished tube is a note on `out` and the result is still Done; `err` stays empty.
    EXPECT_EQ(err.str(), "");
}

TEST_F(LevelAuthoring, NewRefusesToReplaceAnAssetUnlessAsked) {
    writeText(asset, "keep me");
    EXPECT_EQ(create(), AuthoringResult::Refused);
    EXPECT_EQ(err.str(), asset.string() + ": already exists (--force replaces it)\n");
    EXPECT_EQ(readText(asset), "keep me");
    EXPECT_EQ(create(Design::Car, true), AuthoringResult::Done) << err.str();
    // "keep me" does not parse as an asset, so a successful read shows the file was really
    // replaced.
    EXPECT_TRUE(readLevelAsset(asset));
}

TEST_F(LevelAuthoring, NewWithABadImageWritesNothing) {
    // The bottom image is still good: one readable image of the two is not enough for an asset to
    // appear.
    writeText(folder / "art/top.png", "not an image");
    EXPECT_EQ(create(), AuthoringResult::Refused);
    EXPECT_EQ(err.str(), (folder / "art/top.png").string() + ": not a PNG image\n");
    EXPECT_FALSE(std::filesystem::exists(asset));
}

// The asset is written so the designer can fix it, but a script making levels stops at
// one the game would refuse.
TEST_F(LevelAuthoring, NewAndDecodeSayWhenTheWrittenAssetHasAnError) {
    // The first string is the exit row. Cells count from 0 and y grows upwards, so its middle
    // pixel is cell (1, 1). A '.' in the same place, as SetUp draws it, gives no error.
    ASSERT_EQ(platform::writePng(folder / "art/bottom.png", drawImage({"R?B", "T.."})), "");
    EXPECT_EQ(create(), AuthoringResult::HasErrors);
    EXPECT_EQ(err.str(), asset.string() + ": field_bottom: exit-row cell (1, 1) is a hole\n");
    EXPECT_TRUE(readLevelAsset(asset));

    // Still holds the message from create(); without clearing it the same text would be there
    // twice.
    err.str("");
    EXPECT_EQ(decodeLevelFile(asset, out, err), AuthoringResult::HasErrors);
    EXPECT_EQ(err.str(), asset.string() + ": field_bottom: exit-row cell (1, 1) is a hole\n");
}

TEST_F(LevelAuthoring, AnImageLargerThanALevelIsRefusedBeforeItIsDecoded) {
    // One row of 25 pixels: a single side one past the limit of 24 is enough to be refused.
    std::vector<std::string> wide(1, std::string(25, 'R'));
    ASSERT_EQ(platform::writePng(folder / "art/bottom.png", drawImage(wide)), "");
    EXPECT_EQ(create(), AuthoringResult::Refused);
    EXPECT_EQ(err.str(),
              (folder / "art/bottom.png").string() + ": image 25 × 1 is larger than 24 × 24\n");
    EXPECT_FALSE(std::filesystem::exists(asset));
}

// A designer may keep the asset elsewhere and link it into the level folder.
TEST_F(LevelAuthoring, DecodeThroughALinkRewritesItsTargetAndKeepsTheLink) {
    ASSERT_EQ(create(), AuthoringResult::Done) << err.str();
    const auto link = folder / "current.json";
    // A relative target is resolved from the link's own folder, not from the working directory, so
    // this points at `asset`.
    std::filesystem::create_symlink("level.json", link);
    // Four columns in place of three, so a rewritten asset shows as 8 bottom cells instead of 6.
    ASSERT_EQ(platform::writePng(folder / "art/bottom.png", drawImage({"R.BB", "T..T"})), "");

    ASSERT_EQ(decodeLevelFile(link, out, err), AuthoringResult::Done) << err.str();

    // Writing a new file and renaming it over the link's path would leave a plain file here and
    // the target unchanged; this check and the next one catch that.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(readLevelAsset(asset).level->field_bottom.size(), 8u);
}

TEST_F(LevelAuthoring, DecodeRereadsTheImagesAndKeepsTheDesignersTubeEntries) {
    ASSERT_EQ(create(), AuthoringResult::Done) << err.str();
    // A copy of its own, since the decode below rewrites the file and the kept tube entry is
    // compared with this one.
    LevelScriptable level = *readLevelAsset(asset).level;
    level.field_tube[0].insideX = 1;
    level.field_tube[0].color = {ColorType::Blue};
    ASSERT_EQ(writeLevelAsset(asset, level), "");

    // The designer redraws the bottom image: a new car column and a second tube.
    ASSERT_EQ(platform::writePng(folder / "art/bottom.png", drawImage({"R.BB", "T..T"})), "");
    ASSERT_EQ(decodeLevelFile(asset, out, err), AuthoringResult::Done) << err.str();
    const LevelScriptable decoded = *readLevelAsset(asset).level;
    EXPECT_EQ(decoded.field_bottom.size(), 8u);
    ASSERT_EQ(decoded.field_tube.size(), 2u);
    // Compares the whole entry, so the `insideX` and `color` set by hand must both come through
    // the decode.
    EXPECT_EQ(decoded.field_tube[0], level.field_tube[0]);
    // The new T is in the fourth column, which is x = 3 counted from 0.
    EXPECT_EQ(decoded.field_tube[1].x, 3);
}

TEST_F(LevelAuthoring, DecodeFailuresLeaveTheAssetByteForByte) {
    ASSERT_EQ(create(), AuthoringResult::Done) << err.str();
    const std::string before = readText(asset);

    struct Case {
        const char* name;
        // A plain function pointer: the lambdas capture nothing, so the folder is handed to them
        // as an argument.
        void (*breakIt)(const TempFolder&);
        std::string message;
    };
    const std::vector<Case> cases = {
        {"missing image",
         [](const TempFolder& f) { std::filesystem::remove(f / "art/bottom.png"); },
         (folder / "art/bottom.png").string() + ": does not exist"},
        {"image that is not a PNG",
         [](const TempFolder& f) { writeText(f / "art/bottom.png", "\xff\xd8\xff\xe0 JFIF"); },
         (folder / "art/bottom.png").string() + ": not a PNG image"},
    };
    for (const Case& c : cases) {
        c.breakIt(folder);
        // Cleared for each case, because the comparison below is with the whole text and not with
        // a part of it.
        err.str("");
        EXPECT_EQ(decodeLevelFile(asset, out, err), AuthoringResult::Refused) << c.name;
        EXPECT_EQ(err.str(), c.message + "\n") << c.name;
        EXPECT_EQ(readText(asset), before) << c.name;
    }

    // The second case has left the bottom image unreadable too, yet the message expected is about
    // the JSON: the image paths come from the asset, so it has to parse first.
    writeText(asset, "{\"design\": 1");
    err.str("");
    EXPECT_EQ(decodeLevelFile(asset, out, err), AuthoringResult::Refused);
    // rfind from position 0 can match only at the start, so this checks the prefix and leaves the
    // parser's own wording open.
    EXPECT_EQ(err.str().rfind(asset.string() + ": invalid JSON", 0), 0u) << err.str();
    EXPECT_EQ(readText(asset), "{\"design\": 1");
}

TEST_F(LevelAuthoring, ValidateListsProblemsPerFileAndFailsOnErrors) {
    ASSERT_EQ(create(), AuthoringResult::Done) << err.str();
    LevelScriptable level = *readLevelAsset(asset).level;
    // Gives the fresh tube a mouth and a car, so the file has no problem left to list and is
    // reported as ok.
    level.field_tube[0].insideX = 1;
    level.field_tube[0].color = {ColorType::Blue};
    ASSERT_EQ(writeLevelAsset(asset, level), "");
    // create() has already printed its summary here, and the comparison below is with the whole
    // text.
    out.str("");

    EXPECT_EQ(validateLevelFiles({asset}, 3, out, err), AuthoringResult::Done);
    EXPECT_EQ(out.str(), asset.string() + ": ok\n");
    EXPECT_EQ(err.str(), "");

    // Drops the last of the six cells, (2, 1), from the copy; `asset` on disk keeps all six.
    level.field_bottom.pop_back();
    const auto broken = folder / "broken.json";
    ASSERT_EQ(writeLevelAsset(broken, level), "");
    const auto missing = folder / "missing.json";
    out.str("");
    // The slot count is an argument and not part of the asset, so the file that was ok with 3
    // slots has an error with 0, and the broken one has two.
    EXPECT_EQ(validateLevelFiles({asset, broken}, 0, out, err), AuthoringResult::HasErrors);
    EXPECT_EQ(err.str(), asset.string() + ": midfields: no slots\n" + broken.string() +
                             ": field_bottom: cell (2, 1) missing\n" + broken.string() +
                             ": midfields: no slots\n");
    // An asset that is not valid JSON is a level with errors; a file that cannot be read
    // at all makes the request one that could not be carried out, after every file is
    // checked.
    const auto notJson = folder / "not-json.json";
    writeText(notJson, "{\"design\": 1");
    err.str("");
    EXPECT_EQ(validateLevelFiles({notJson}, 3, out, err), AuthoringResult::HasErrors);
    EXPECT_EQ(err.str().rfind(notJson.string() + ": invalid JSON", 0), 0u) << err.str();
    err.str("");
    // The missing file comes first and the broken one is still checked and listed after it; the
    // result is Refused although the last file checked has errors of its own.
    EXPECT_EQ(validateLevelFiles({missing, broken}, 0, out, err), AuthoringResult::Refused);
    EXPECT_EQ(err.str(), missing.string() + ": does not exist\n" + broken.string() +
                             ": field_bottom: cell (2, 1) missing\n" + broken.string() +
                             ": midfields: no slots\n");
}

}  // namespace
}  // namespace carpool
