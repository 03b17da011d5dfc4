// Loading the game scene's authored values: every field read, each bad value named with
// its file and place, and the selection rules enforced with a safe fallback.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "board/scene_data.hpp"
#include "platform/core/resources.hpp"
#include "platform/files/data_limits.hpp"
#include "support/temp_folder.hpp"

namespace carpool {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Members are initialised in the order they are declared, so temp must stay above dir, which is
// built from its path. A fresh fixture is made for each test, so a list or file written by one
// test is not seen by the next.
struct SceneFile : ::testing::Test {
    testing::TempFolder temp;
    fs::path dir = temp.path();

    void SetUp() override {
        // An output stream does not create folders. Without this step levelList would fail
        // silently and the scene would point at a list that is not there.
        fs::create_directories(dir / "levels");
        levelList(3);
    }

    // Writes only the names: a count of 3 gives level1.json, level2.json and level3.json in the
    // list, with no level files behind them. A later call replaces the list, because the stream
    // truncates the file.
    void levelList(int count) {
        json list = json::array();
        for (int i = 1; i <= count; ++i) list.push_back("level" + std::to_string(i) + ".json");
        // The stream is a temporary, destroyed at the end of this statement. That closes the file,
        // so the text is on disk before a parse reads it.
        std::ofstream(dir / "levels" / "levels.json") << list.dump();
    }

    // A scene that parses without errors, which other tests copy and then spoil in one place.
    // Where the defaults are tested below, the values here differ from them (1.0 against 1.1, 25
    // coins against 10, spawn false against true), so a field that is not read shows up. The
    // levelCount of 3 fits the three names SetUp lists; changing one means changing the other.
    static json valid() {
        return json::parse(R"({
            "SettingsScript": {
                "fieldBotXDistance": 1.0, "fieldBotYDistance": 1.5, "fieldBotYStretch": 1.25,
                "fieldTopXDistance": 0.9,
                "fieldTopYDistance": 1.3, "fieldMiddleXDistance": 1.4,
                "bottomFieldPosition": [0, 0, -2], "middleFieldPosition": [0.5, 0, 0],
                "topFieldPosition": [0, 0, 2.5], "midToTop": true,
                "midfields": [{"needLevel": 1}, {"needLevel": 1}, {"needLevel": 4}],
                "popupCurve": {"keys": [[1, 0], [0, 0], [0.5, 1]]}
            },
            "LevelSpawnManager": {"levelCount": 3, "tutorialLevels": [1], "spawn": false},
            "GameManager": {"coinEarnAmount": 25, "levelList": "levels/levels.json"},
            "borderBot": {"position": [0, 0, -1.7]},
            "borderTop": {"position": [0, 0, 7]},
            "road": {"closed": false, "type": "catmullRom"}
        })");
    }

    // The JSON is turned back into text so that the whole path from text to data is run.
    // "game.json" is just the name put in front of errors and no such file is written, while dir
    // is the folder from which levels/levels.json is found.
    SceneDataResult parse(const json& j) { return parseSceneData(j.dump(), "game.json", dir); }
};

TEST_F(SceneFile, ReadsEveryValue) {
    SceneDataResult r = parse(valid());
    // The streamed message is evaluated only on failure, so front() is not called on an empty list
    // when all is well.
    ASSERT_TRUE(r.ok()) << r.errors.front();
    const SceneData& d = r.data;
    EXPECT_FLOAT_EQ(d.settings.fieldBotXDistance, 1.0f);
    EXPECT_FLOAT_EQ(d.settings.fieldBotYDistance, 1.5f);
    EXPECT_FLOAT_EQ(d.settings.fieldBotYStretch, 1.25f);
    EXPECT_FLOAT_EQ(d.settings.fieldTopXDistance, 0.9f);
    EXPECT_FLOAT_EQ(d.settings.fieldTopYDistance, 1.3f);
    EXPECT_FLOAT_EQ(d.settings.fieldMiddleXDistance, 1.4f);
    // Vectors are compared exactly. That holds because the JSON number and the literal are
    // expected to end up as the same float, even for -1.7, which has no exact binary form.
    EXPECT_EQ(d.settings.bottomFieldPosition, glm::vec3(0, 0, -2));
    EXPECT_EQ(d.settings.middleFieldPosition, glm::vec3(0.5f, 0, 0));
    EXPECT_EQ(d.settings.topFieldPosition, glm::vec3(0, 0, 2.5f));
    EXPECT_TRUE(d.settings.midToTop);
    // One number per midfields object, in the written order and with repeats kept, so the index of
    // a number is the index of its slot.
    EXPECT_EQ(d.settings.needLevels, (std::vector<int>{1, 1, 4}));
    EXPECT_EQ(d.selector.levelCount, 3);
    EXPECT_EQ(d.selector.tutorialLevels, std::vector<int>{1});
    EXPECT_FALSE(d.selector.spawn);
    EXPECT_EQ(d.coinEarnAmount, 25);
    // Asserted, not just expected, because the next line indexes the list.
    ASSERT_EQ(d.levelFiles.size(), 3u);
    // Names in the list are taken from the list's own folder, not from the assets folder:
    // level2.json becomes levels/level2.json under dir.
    EXPECT_EQ(d.levelFiles[1], dir / "levels" / "level2.json");
    EXPECT_EQ(d.borderBotPosition, glm::vec3(0, 0, -1.7f));
    EXPECT_EQ(d.borderTopPosition, glm::vec3(0, 0, 7));
    EXPECT_FALSE(d.road.closed);
    EXPECT_EQ(d.road.type, platform::CurveType::CatmullRom);
    // Keys in time order, whatever order they were written in.
    ASSERT_EQ(d.settings.popupCurve.keys().size(), 3u);
    // The keys are written with times 1, 0 and 0.5. Sorted, the peak of 1 lies at 0.5 and the
    // curve ends at 1; taking the last key as written would give an end time of 0.5.
    EXPECT_FLOAT_EQ(d.settings.popupCurve.evaluate(0.5f), 1.0f);
    EXPECT_FLOAT_EQ(d.settings.popupCurve.endTime(), 1.0f);
}

TEST_F(SceneFile, MissingValuesTakeTheDefaults) {
    // A slot has to be given even here, since a scene with no slots is an error, as
    // NoSlotsIsAnError shows.
    json j = json::parse(R"({
        "SettingsScript": {"midfields": [{"needLevel": 1}]},
        "GameManager": {"levelList": "levels/levels.json"}
    })");
    SceneDataResult r = parse(j);
    ASSERT_TRUE(r.ok()) << r.errors.front();
    EXPECT_FLOAT_EQ(r.data.settings.fieldBotXDistance, 1.1f);
    EXPECT_FLOAT_EQ(r.data.settings.fieldMiddleXDistance, 1.2f);
    // Rows keep their distance on every screen unless the scene lets them part.
    EXPECT_FLOAT_EQ(r.data.settings.fieldBotYStretch, 1.0f);
    EXPECT_FALSE(r.data.settings.midToTop);
    // The default count of 1 stays within the three listed levels, so the selection rules add no
    // error of their own.
    EXPECT_EQ(r.data.selector.levelCount, 1);
    EXPECT_TRUE(r.data.selector.spawn);
    EXPECT_EQ(r.data.coinEarnAmount, 10);
}

TEST_F(SceneFile, BadValuesAreNamedWithTheirPlace) {
    struct Case {
        const char* pointer;  // JSON pointer of the value to replace
        json value;
        // Looked for as a part of any one error, so most cases can leave out the file name; the
        // first case includes it to check the prefix.
        const char* message;
    };
    // Places count list items from 0. The value 3000000000 needs the LL suffix to reach the JSON
    // as a 64-bit integer, so the range check has to come before the value is narrowed to an int.
    // The two misspelled fields are additions to the scene; the other cases overwrite a value that
    // is already there.
    const Case cases[] = {
        {"/SettingsScript/fieldBotXDistance", "wide",
         "game.json: SettingsScript.fieldBotXDistance: expected a number, found a string"},
        {"/SettingsScript/topFieldPosition", json::array({1, 2}),
         "SettingsScript.topFieldPosition: expected [x, y, z], found a list of 2 items"},
        {"/SettingsScript/bottomFieldPosition", json::array({1, "a", 2}),
         "SettingsScript.bottomFieldPosition[1]: expected a number, found a string"},
        {"/SettingsScript/midToTop", 1,
         "SettingsScript.midToTop: expected true or false, found the integer 1"},
        {"/SettingsScript/midfields", json::array(), "SettingsScript.midfields: is empty"},
        {"/SettingsScript/midfields/1", 3,
         "SettingsScript.midfields[1]: expected an object, found the integer 3"},
        {"/SettingsScript/midfields/2/needLevel", 2.5,
         "SettingsScript.midfields[2].needLevel: expected an integer, found the number 2.5"},
        {"/SettingsScript/midfields/0/needlevel", 1,
         "SettingsScript.midfields[0]: unknown field \"needlevel\""},
        {"/SettingsScript/fieldBotXDistanse", 1,
         "SettingsScript: unknown field \"fieldBotXDistanse\""},
        {"/LevelSpawnManager/levelCount", 3000000000LL,
         "LevelSpawnManager.levelCount: 3000000000 is not between -2147483648 and 2147483647"},
        {"/LevelSpawnManager/tutorialLevels", "1",
         "LevelSpawnManager.tutorialLevels: expected a list, found a string"},
        {"/GameManager/levelList", "levels/none.json", "GameManager.levelList: holds no levels"},
        {"/GameManager/levelList", "/etc/levels.json",
         "GameManager.levelList: \"/etc/levels.json\" is not a path inside the assets folder"},
        {"/GameManager/coinEarnAmount", true,
         "GameManager.coinEarnAmount: expected an integer, found true"},
        {"/road", json::array(), "road: expected an object, found an empty list"},
        {"/road/type", "bezier",
         "road.type: expected \"linear\" or \"catmullRom\", found \"bezier\""},
        {"/SettingsScript/popupCurve", json::array(),
         "SettingsScript.popupCurve: expected an object, found an empty list"},
        {"/SettingsScript/popupCurve/keys/1", json::array({1}),
         "SettingsScript.popupCurve.keys[1]: expected [x, y], found a list of 1 item"},
    };
    for (const Case& c : cases) {
        json j = valid();
        // Writing through a pointer adds the last key if the object lacks it, which is how the
        // unknown fields get in. The scene is built anew for each case, so one bad value does not
        // carry over to the next.
        j[json::json_pointer(c.pointer)] = c.value;
        SceneDataResult r = parse(j);
        SCOPED_TRACE(c.pointer);
        // An assertion, because the failure message further down calls front(), which must not run
        // on an empty list. It ends the whole test, so cases after a failing one are not tried.
        ASSERT_FALSE(r.ok());
        bool found = false;
        for (const auto& e : r.errors) found = found || e.find(c.message) != std::string::npos;
        EXPECT_TRUE(found) << "first error: " << r.errors.front();
    }
}

// One bad field costs only itself: the string is reported once, its field holds the default 1.1,
// and the field next to it still gets the written 1.5.
TEST_F(SceneFile, ABadValueKeepsItsDefaultAndTheRestIsRead) {
    json j = valid();
    j["SettingsScript"]["fieldBotXDistance"] = "wide";
    SceneDataResult r = parse(j);
    EXPECT_EQ(r.errors.size(), 1u);
    EXPECT_FLOAT_EQ(r.data.settings.fieldBotXDistance, 1.1f);
    EXPECT_FLOAT_EQ(r.data.settings.fieldBotYDistance, 1.5f);
}

// Removing the field is a different case from an empty list, which the table above expects to be
// reported as "is empty".
TEST_F(SceneFile, NoSlotsIsAnError) {
    json j = valid();
    j["SettingsScript"].erase("midfields");
    SceneDataResult r = parse(j);
    ASSERT_EQ(r.errors.size(), 1u);
    EXPECT_NE(r.errors[0].find("at least one parking slot"), std::string::npos);
}

// The count and the tutorial list are checked against the level list and against each other. A
// count of 5 with 3 listed drops to 3, and a count of 0 rises to 1. Tutorials 1 and 2 with a count
// of 2 leave nothing to loop over, so the tutorials are dropped and the count stays. An unknown or
// repeated tutorial level is reported but kept in the list.
TEST_F(SceneFile, SelectionRulesFallBackSafely) {
    struct Case {
        int levelCount;
        json tutorials;
        int listed;
        int expectCount;
        std::vector<int> expectTutorials;
        const char* message;  // empty: no error
    };
    const Case cases[] = {
        {3, json::array({1}), 3, 3, {1}, ""},
        // More levels than the list holds: selection would run past the list.
        {5, json::array({1}), 3, 3, {1}, "levelCount: 5 is more than the 3 levels"},
        // No level left to loop over: the looping list would be empty.
        {2, json::array({1, 2}), 3, 2, {}, "tutorialLevels: 2 tutorial levels leave none"},
        {0, json::array(), 3, 1, {}, "levelCount: 0 is below 1"},
        {3, json::array({7}), 3, 3, {7}, "tutorialLevels[0]: level 7 is not between 1 and"},
        {3, json::array({2, 2}), 3, 3, {2, 2}, "tutorialLevels[1]: level 2 is listed twice"},
    };
    for (const Case& c : cases) {
        // Must come before the parse, which reads the number of levels from this file.
        levelList(c.listed);
        json j = valid();
        j["LevelSpawnManager"]["levelCount"] = c.levelCount;
        j["LevelSpawnManager"]["tutorialLevels"] = c.tutorials;
        SceneDataResult r = parse(j);
        SCOPED_TRACE(::testing::Message()
                     << "levelCount " << c.levelCount << " tutorials " << c.tutorials.dump());
        EXPECT_EQ(r.data.selector.levelCount, c.expectCount);
        EXPECT_EQ(r.data.selector.tutorialLevels, c.expectTutorials);
        if (std::string(c.message).empty()) {
            EXPECT_TRUE(r.ok()) << r.errors.front();
        } else {
            // Exactly one error: a corrected count must not set off a second complaint about the
            // same value.
            ASSERT_EQ(r.errors.size(), 1u);
            EXPECT_NE(r.errors[0].find(c.message), std::string::npos) << r.errors[0];
        }
    }
}

TEST_F(SceneFile, UnreadableFileIsOneErrorAndDefaults) {
    SceneDataResult missing = loadSceneData(dir / "nothing.json", dir);
    ASSERT_EQ(missing.errors.size(), 1u);
    EXPECT_NE(missing.errors[0].find("nothing.json: does not exist"), std::string::npos);
    // The text stops where a value is due, so the parser meets the end of the input. With nothing
    // parsed, no field is checked, and the missing slots are not reported as a second error.
    std::ofstream(dir / "broken.json") << "{\"SettingsScript\": ";
    SceneDataResult broken = loadSceneData(dir / "broken.json", dir);
    ASSERT_EQ(broken.errors.size(), 1u);
    EXPECT_NE(broken.errors[0].find("broken.json: invalid JSON"), std::string::npos);
    // The defaults hold no slots, so after a failed load it is the error list that tells what
    // happened.
    EXPECT_TRUE(broken.data.settings.needLevels.empty());
}

// One path in gives one entry out, null when the file cannot be read, so entries keep the index of
// their path. This differs from parsing the list itself, where a bad name is left out.
TEST_F(SceneFile, ALevelThatCannotBeReadIsANullEntry) {
    std::vector<std::string> errors;
    auto levels = loadLevelList({dir / "levels" / "absent.json"}, errors);
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0], nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("absent.json"), std::string::npos);
}

TEST(LevelList, EntriesAreFilesBesideTheListAndABadOneIsSkipped) {
    // The text is passed in directly; this path serves to name the errors, and its folder is put
    // in front of each entry.
    const fs::path list = "/levels/levels.json";
    struct Case {
        const char* text;
        std::vector<fs::path> files;
        std::vector<std::string> errors;
    };
    // The index in an error counts the items as written: 3 is [1] and the empty name is [2],
    // although c.json ends up second in the result. "ok/../../x.json" starts inside the folder and
    // still ends above it, so the path has to be judged as a whole.
    const Case cases[] = {
        {R"(["a.json", "sub/b.json"])", {"/levels/a.json", "/levels/sub/b.json"}, {}},
        {R"({"levels": ["a.json"]})", {"/levels/a.json"}, {}},
        {R"(["a.json", 3, "", "c.json"])",
         {"/levels/a.json", "/levels/c.json"},
         {"/levels/levels.json: [1]: expected a string, found the integer 3",
          "/levels/levels.json: [2]: is empty, not a file name"}},
        {R"(["/etc/passwd", "../../secret.json", "ok/../../x.json"])",
         {},
         {"/levels/levels.json: [0]: \"/etc/passwd\" is not a file inside the list's folder",
          "/levels/levels.json: [1]: \"../../secret.json\" is not a file inside the list's folder",
          "/levels/levels.json: [2]: \"ok/../../x.json\" is not a file inside the list's folder"}},
        {R"({"level": []})",
         {},
         {"/levels/levels.json: unknown field \"level\"",
          "/levels/levels.json: levels: missing: the list of level files"}},
        {"7", {}, {"/levels/levels.json: expected a list, found the integer 7"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const LevelListResult r = parseLevelList(c.text, list);
        EXPECT_EQ(r.files, c.files);
        EXPECT_EQ(r.errors, c.errors);
    }
    std::string many = "[";
    // The loop includes kMaxLevels, giving one name more than is allowed: 0 to 1000 make 1001. The
    // comma goes before every name except the first.
    for (int i = 0; i <= platform::limits::kMaxLevels; ++i)
        many += (i ? ", \"" : "\"") + std::to_string(i) + "\"";
    const LevelListResult tooMany = parseLevelList(many + "]", list);
    // A list that is too long is refused whole, not cut to the limit. The expected text spells out
    // 1000, so it has to follow any change of kMaxLevels.
    EXPECT_TRUE(tooMany.files.empty());
    EXPECT_EQ(tooMany.errors,
              std::vector<std::string>{
                  "/levels/levels.json: has 1001 items, more than the 1000 allowed"});
}

TEST(ShippedScene, LoadsWithoutProblemsAndEveryLevelReads) {
    SceneDataResult r = loadSceneData(gameSceneDataPath(), platform::assets::root());
    // Each error becomes its own failure without stopping the test, so one run shows every problem
    // in the scene and in its levels.
    for (const auto& e : r.errors) ADD_FAILURE() << e;
    EXPECT_GE(r.data.settings.needLevels.size(), 1u);
    std::vector<std::string> errors;
    auto levels = loadLevelList(r.data.levelFiles, errors);
    for (const auto& e : errors) ADD_FAILURE() << e;
    // The loaded list has an entry even for an unreadable level, so its size is the number of
    // listed files, which the count must not exceed.
    EXPECT_LE(r.data.selector.levelCount, static_cast<int>(levels.size()));
}

}  // namespace
}  // namespace carpool
