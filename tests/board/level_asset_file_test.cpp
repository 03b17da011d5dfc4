// Level asset files: the JSON layout, exact round trips, strict type checks with messages
// that name the file and the field, atomic writes and loading the images beside the file.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/level_asset_file.hpp"
#include "level_test_support.hpp"
#include "platform/image/png.hpp"

namespace carpool {
namespace {

using testing::drawImage;
using testing::readText;
using testing::TempFolder;
using testing::writeText;

// A level with awkward values for the file format: a colour channel that needs many digits, a
// space in a path, cells with and without a colour, and one tube with cars beside one with an
// empty list. Colours not set here keep their defaults.
LevelScriptable sampleLevel() {
    LevelScriptable level;
    level.design = Design::Car;
    level.orange = {0.9f, 0.41666669f, 0.01f, 1.0f};
    level.empty = {1, 1, 1, 0.75f};
    level.spr_bottom = "art/bottom image.png";
    level.spr_top = "top.png";
    level.field_bottom = {{0, 0, MechanicType::Color, ColorType::Brown},
                          {1, 0, MechanicType::Multi, ColorType::Null},
                          {0, 1, MechanicType::EMPTY, ColorType::Null},
                          {1, 1, MechanicType::Null, ColorType::Null}};
    level.field_top = {{0, 0, MechanicType::Color, ColorType::Red}};
    level.field_tube = {{1, 0, 0, 1, {ColorType::Lime, ColorType::Grey}}, {3, 4, 0, 0, {}}};
    return level;
}

// Compares the level and then the text written from it again, so neither a rounded float nor an
// unstable layout goes unnoticed. The default level covers empty lists.
TEST(LevelAssetFile, TextRoundTripIsExact) {
    for (const LevelScriptable& level : {LevelScriptable(), sampleLevel()}) {
        const std::string text = levelAssetToJson(level);
        // The name is only a label for messages; the text is parsed from memory and no such file
        // exists.
        const LevelAssetResult back = parseLevelAsset(text, "a.json");
        ASSERT_TRUE(back) << back.error;
        EXPECT_EQ(*back.level, level);
        EXPECT_EQ(levelAssetToJson(*back.level), text);
    }
}

TEST(LevelAssetFile, FieldsAreStoredUnderTheirOwnNamesAsIntegersAndColourLists) {
    // An ordered_json keeps keys in file order, where the plain json type would sort them and make
    // the key list below meaningless.
    const nlohmann::ordered_json json =
        nlohmann::ordered_json::parse(levelAssetToJson(sampleLevel()));
    std::vector<std::string> keys;
    for (const auto& item : json.items()) {
        keys.push_back(item.key());
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"design", "red", "orange", "yellow", "green", "blue",
                                              "purple", "pink", "brown", "grey", "block", "multi",
                                              "empty", "spr_bottom", "spr_top", "field_bottom",
                                              "field_top", "field_tube"}));
    // Enums are stored as their numbers, so renumbering one would change the meaning of saved
    // levels. The checks below pin Car as 1, Color as 2, Brown as 12, Lime as 7 and Grey as 11.
    EXPECT_EQ(json["design"], 1);
    EXPECT_EQ(json["red"], nlohmann::ordered_json::parse("[1, 0, 0, 1]"));
    EXPECT_EQ(json["spr_bottom"], "art/bottom image.png");
    // Objects of this type compare as ordered sequences, so the order of the keys inside a cell is
    // checked too.
    EXPECT_EQ(json["field_bottom"][0],
              nlohmann::ordered_json::parse(
                  R"({"x": 0, "y": 0, "fieldMechanicType": 2, "fieldColorType": 12})"));
    EXPECT_EQ(json["field_tube"][0],
              nlohmann::ordered_json::parse(
                  R"({"x": 1, "y": 0, "insideX": 0, "insideY": 1, "color": [7, 11]})"));
}

// Each case starts from a valid asset and spoils one thing, or replaces the text outright, so the
// message can be tied to a single cause.
TEST(LevelAssetFile, BadContentIsRefusedWithTheFileTheFieldAndTheProblem) {
    const nlohmann::json good = nlohmann::json::parse(levelAssetToJson(sampleLevel()));
    // The text is an owning string because the edited cases come from a temporary dump; name and
    // message point to literals and need no owner.
    struct Case {
        const char* name;
        std::string text;
        const char* message;
    };
    // Works on a copy of the good asset, so that one case's change does not leak into the next.
    auto edit = [&](auto change) {
        nlohmann::json j = good;
        change(j);
        return j.dump();
    };
    using J = nlohmann::json;
    // Paths in the messages use the field name, a zero-based index in brackets and a dot before a
    // member, as in field_bottom[3].x. In the first case the text has 13 characters, so the input
    // ends at column 14, the position reported.
    const std::vector<Case> cases = {
        {"not JSON", "{\"design\": 1,", "lv.json: invalid JSON at line 1, column 14: "},
        {"empty file", "", "lv.json: is empty"},
        {"a list", "[1, 2]", "lv.json: expected an object, found a list"},
        {"missing field", edit([](J& j) { j.erase("field_tube"); }),
         "lv.json: missing field \"field_tube\""},
        {"unknown field", edit([](J& j) { j["field_tubes"] = J::array(); }),
         "lv.json: unknown field \"field_tubes\""},
        {"design as text", edit([](J& j) { j["design"] = "car"; }),
         "lv.json: design: expected an integer, found a string"},
        {"design out of set", edit([](J& j) { j["design"] = 2; }),
         "lv.json: design: 2 is not a Design"},
        {"colour of three", edit([](J& j) {
             // Three numbers are still a list, so the message says what shape was expected and not
             // which channel is absent.
             j["blue"] = J::array({0, 0, 1});
         }),
         "lv.json: blue: expected a colour [r, g, b, a], found a list"},
        {"colour as text", edit([](J& j) { j["pink"] = "#ff00ff"; }),
         "lv.json: pink: expected a colour [r, g, b, a], found a string"},
        {"channel as text", edit([](J& j) { j["grey"][3] = "1"; }),
         "lv.json: grey[3]: expected a number, found a string"},
        {"channel over 1", edit([](J& j) { j["red"][0] = 255; }),
         "lv.json: red[0]: 255 is not between 0 and 1"},
        {"image path as number", edit([](J& j) { j["spr_top"] = 3; }),
         "lv.json: spr_top: expected a string, found the integer 3"},
        {"list as object", edit([](J& j) { j["field_top"] = J::object(); }),
         "lv.json: field_top: expected a list, found an object"},
        {"cell not an object", edit([](J& j) { j["field_bottom"][2] = 5; }),
         "lv.json: field_bottom[2]: expected an object, found the integer 5"},
        {"cell without y", edit([](J& j) { j["field_bottom"][1].erase("y"); }),
         "lv.json: field_bottom[1]: missing field \"y\""},
        {"fractional x", edit([](J& j) { j["field_bottom"][3]["x"] = 1.5; }),
         "lv.json: field_bottom[3].x: expected an integer, found the number 1.5"},
        {"x beyond 32 bits", edit([](J& j) { j["field_top"][0]["x"] = 4294967296LL; }),
         "lv.json: field_top[0].x: 4294967296 is not between -2147483648 and 2147483647"},
        {"unused colour value", edit([](J& j) { j["field_bottom"][0]["fieldColorType"] = 3; }),
         "lv.json: field_bottom[0].fieldColorType: 3 is not a ColorType"},
        {"negative kind", edit([](J& j) { j["field_bottom"][0]["fieldMechanicType"] = -1; }),
         "lv.json: field_bottom[0].fieldMechanicType: -1 is not a MechanicType"},
        {"tube colour", edit([](J& j) { j["field_tube"][0]["color"][1] = 13; }),
         "lv.json: field_tube[0].color[1]: 13 is not a ColorType"},
        {"tube colours as number", edit([](J& j) { j["field_tube"][1]["color"] = 4; }),
         "lv.json: field_tube[1].color: expected a list, found the integer 4"},
        {"tube without mouth", edit([](J& j) { j["field_tube"][0].erase("insideY"); }),
         "lv.json: field_tube[0]: missing field \"insideY\""},
    };
    for (const Case& c : cases) {
        const LevelAssetResult result = parseLevelAsset(c.text, "lv.json");
        EXPECT_FALSE(result) << c.name;
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test. The tail stays free, for example the JSON library's own wording or the list
        // of permitted values.
        EXPECT_EQ(result.error.rfind(c.message, 0), 0u) << c.name << ": " << result.error;
    }
}

// One pass lists every problem, so a designer fixes them all at once; lists longer than a
// level may hold are refused without being read.
TEST(LevelAssetFile, EveryProblemOfTheFileIsListed) {
    // Five independent faults in one file. None may hide another, and the order of the reports is
    // fixed as well.
    nlohmann::json j = nlohmann::json::parse(levelAssetToJson(sampleLevel()));
    j["design"] = 5;
    j["red"][1] = -1;
    j["field_bottom"][1]["x"] = "1";
    j["field_tube"][0]["color"] = nlohmann::json::array();
    // One more than the limit of 32. The whole list yields a single message about its length.
    for (int i = 0; i < 33; ++i) j["field_tube"][0]["color"].push_back(4);
    // This edit is made last but reported first: missing fields come before problems with values,
    // which then follow in the order of the file's fields.
    j.erase("spr_top");
    const LevelAssetResult result = parseLevelAsset(j.dump(), "lv.json");
    EXPECT_FALSE(result);
    EXPECT_EQ(result.errors,
              (std::vector<std::string>{
                  "lv.json: missing field \"spr_top\"",
                  "lv.json: design: 5 is not a Design (0 Stickman or 1 Car)",
                  "lv.json: red[1]: -1 is not between 0 and 1",
                  "lv.json: field_bottom[1].x: expected an integer, found a string",
                  "lv.json: field_tube[0].color: has 33 items, more than the 32 allowed",
              }));
    // The single text is the list joined by line breaks, with none after the last entry.
    EXPECT_EQ(result.error, result.errors[0] + "\n" + result.errors[1] + "\n" + result.errors[2] +
                                "\n" + result.errors[3] + "\n" + result.errors[4]);
}

TEST(LevelAssetFile, WriteReplacesAtomicallyAndLeavesNoTemporaryFile) {
    TempFolder folder;
    const auto file = folder / "level.json";
    // Existing content makes this a replacement, not the creation of a new file.
    writeText(file, "old");
    // The write functions return the error text, so an empty string means success.
    ASSERT_EQ(writeLevelAsset(file, sampleLevel()), "");
    const LevelAssetResult back = readLevelAsset(file);
    ASSERT_TRUE(back) << back.error;
    EXPECT_EQ(*back.level, sampleLevel());
    std::vector<std::string> names;
    // Listing the folder shows a temporary file left beside the target, which reading the asset
    // back would not.
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        names.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(names, std::vector<std::string>{"level.json"});
}

TEST(LevelAssetFile, FailedWriteNamesTheFileAndLeavesWhatWasThere) {
    TempFolder folder;
    // The target is a folder: the rename fails after the temporary file was written.
    const auto blocked = folder / "taken.json";
    // A file cannot be renamed over a folder. The inner folder serves as a marker that the
    // target's content survived the attempt.
    std::filesystem::create_directories(blocked / "inside");
    const std::string error = writeLevelAsset(blocked, sampleLevel());
    EXPECT_NE(error.find(blocked.string() + ": "), std::string::npos) << error;
    EXPECT_TRUE(std::filesystem::is_directory(blocked / "inside"));
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        ++entries;
    }
    // The blocked target is the only entry left, so the temporary file was removed on the failure
    // path too.
    EXPECT_EQ(entries, 1);

    // The parent folder does not exist. Writing fails instead of creating it, and the message
    // starts with the full target path.
    const auto missing = folder / "no" / "level.json";
    const std::string noFolder = writeLevelAsset(missing, sampleLevel());
    EXPECT_EQ(noFolder.rfind(missing.string() + ": ", 0), 0u) << noFolder;
}

// Three failures at different depths: no such path, a path that is a folder, and a file that opens
// but does not parse. The parse error carries the full path as its label.
TEST(LevelAssetFile, ReadErrorsNameTheFile) {
    TempFolder folder;
    const auto missing = folder / "missing.json";
    const LevelAssetResult a = readLevelAsset(missing);
    EXPECT_EQ(a.error, missing.string() + ": does not exist");
    const LevelAssetResult b = readLevelAsset(folder.path());
    EXPECT_EQ(b.error, folder.path().string() + ": is a folder, not a file");
    // A lone brace is enough for the parser to give up; only the start of its message is compared,
    // since the rest comes with a position and details.
    writeText(folder / "bad.json", "{");
    const LevelAssetResult c = readLevelAsset(folder / "bad.json");
    EXPECT_EQ(c.error.rfind((folder / "bad.json").string() + ": invalid JSON", 0), 0u) << c.error;
}

TEST(LevelAssetFile, ImagesAreFoundBesideTheAssetAndLoadedBeforeAnythingChanges) {
    TempFolder folder;
    std::filesystem::create_directories(folder / "art");
    ASSERT_EQ(platform::writePng(folder / "art" / "b.png", drawImage({"R.", "BT"})), "");
    ASSERT_EQ(platform::writePng(folder / "top.png", drawImage({"RR", "RR"})), "");
    // Only the folder of this path matters: the asset is not written in this test, and the image
    // paths are resolved against the place where it would be.
    const auto asset = folder / "level.json";

    LevelScriptable level;
    level.spr_bottom = "art/b.png";
    level.spr_top = "top.png";
    ASSERT_EQ(decodeLevelImages(asset, level), "");
    // Both images are 2 by 2 and give four cells each. The T in the bottom image supplies the one
    // tube entry.
    EXPECT_EQ(level.field_bottom.size(), 4u);
    EXPECT_EQ(level.field_top.size(), 4u);
    ASSERT_EQ(level.field_tube.size(), 1u);

    // A top image that is not a PNG: nothing of the level changes.
    writeText(folder / "top.png", "GIF89a");
    level.spr_bottom = "art/b.png";
    // A full copy lets the comparison after the failure cover the cell lists, the tube entries and
    // the paths together.
    const LevelScriptable before = level;
    const std::string error = decodeLevelImages(asset, level);
    EXPECT_EQ(error, (folder / "top.png").string() + ": not a PNG image");
    EXPECT_EQ(level, before);

    level.spr_top = "gone.png";
    EXPECT_EQ(decodeLevelImages(asset, level), (folder / "gone.png").string() + ": does not exist");
    level.spr_top = "";
    // An empty path has no image file to name, so the message names the asset and the field
    // instead.
    EXPECT_EQ(decodeLevelImages(asset, level), asset.string() + ": spr_top: no image given");
}

}  // namespace
}  // namespace carpool
