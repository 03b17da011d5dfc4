// The settings asset and the text styles: the shipped files, partial files, files that
// are missing, malformed or of the wrong shape (defaults and one warning naming the file),
// bad fields (each keeps its own default, one warning each); the release switch.

#include "shell/initialize.hpp"
#include "shell/settings_data.hpp"
#include "shell_fixture.hpp"

namespace carpool {
namespace {

using testing_support::ShellTest;
using testing_support::writeText;
namespace fs = std::filesystem;

// Loads settings and text styles from the shipped resources and from small JSON texts, then
// compares the values and the logged warnings with what each input should give. A test for bad
// input puts its own SettingsData.json under a temporary asset root, calls loadSettingsResource
// and looks at both the result and the log, since a load that falls back to defaults has to say
// so. hasDefaults is the yardstick for a complete fallback. Text styles are also read straight
// from a string, where the warnings come back in the result, and the last test checks how the
// build type acts on a scene object.
bool hasDefaults(const SettingsData& s) {
    // A fresh object supplies most expected values, so changing one of those defaults needs no
    // change here. The three texts are written out and have to be changed along with theirs.
    SettingsData d;
    return s.releaseSettings.buildType == d.releaseSettings.buildType &&
           s.releaseSettings.privacyPolicyURL.empty() &&
           s.loadSettings.loadSaveData == d.loadSettings.loadSaveData &&
           s.loadSettings.loadingType == d.loadSettings.loadingType &&
           s.loadSettings.loadingStyle == d.loadSettings.loadingStyle &&
           s.loadSettings.loadingColor == d.loadSettings.loadingColor &&
           s.otherSettings.fadeTime == d.otherSettings.fadeTime &&
           s.otherSettings.imageFadeInTime == d.otherSettings.imageFadeInTime &&
           s.uiSettings.textStyles == nullptr && s.uiSettings.levelText == "LEVEL" &&
           s.uiSettings.levelCompletedText == "COMPLETED!" &&
           s.uiSettings.levelFailedText == "FAILED!";
}

// No settings are put in place first, so this reads the shipped files; an edit to them that brings
// a warning fails here.
TEST_F(ShellTest, ShippedSettingsAndTextStylesLoadWithoutComplaint) {
    SettingsData s = loadSettingsResource();
    EXPECT_EQ(countLevel(platform::LogLevel::Warning), 0);
    // 0.375 is exact in binary, so the float can be compared without a tolerance.
    EXPECT_EQ(s.otherSettings.fadeTime, 0.375f);
    EXPECT_TRUE(s.loadSettings.loadSaveData);
    // A player's build: released, with the loading screen (a developer's build adds DEV).
    EXPECT_EQ(s.releaseSettings.buildType, SettingsData::ReleaseSettings::BuildType::release);
    EXPECT_EQ(s.loadSettings.loadingStyle, SettingsData::LoadSettings::LoadingStyle::loadingScreen);
    EXPECT_TRUE(platform::isWebUrl(s.releaseSettings.privacyPolicyURL));
    ASSERT_NE(s.uiSettings.textStyles, nullptr);
    // The asserts guard the lines after them: a missing style or an empty fontSettings would
    // otherwise be dereferenced.
    for (TextType type : {TextType::t1, TextType::t2, TextType::t3, TextType::t4, TextType::b1}) {
        const auto* style = s.uiSettings.textStyles->style(type);
        ASSERT_NE(style, nullptr);
        ASSERT_TRUE(style->fontSettings.has_value());
        EXPECT_FALSE(style->fontSettings->font.empty());
    }
    // The type none has no style and gives null, so callers have to check before using the
    // pointer.
    EXPECT_EQ(s.uiSettings.textStyles->style(TextType::none), nullptr);
}

// A field left out is no mistake: it keeps its default and logs nothing at any level, unlike an
// unknown field, which brings a warning.
TEST_F(ShellTest, PartialSettingsKeepTheOtherDefaults) {
    useSettings(R"({"otherSettings": {"fadeTime": 1.5}, "uiSettings": {"levelText": "STAGE"}})");
    SettingsData s = loadSettingsResource();
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(s.otherSettings.fadeTime, 1.5f);
    EXPECT_EQ(s.uiSettings.levelText, "STAGE");
    EXPECT_EQ(s.uiSettings.levelFailedText, "FAILED!");
    // timeDistance is in the same group as the fadeTime given above, so a group that is present
    // does not lose the defaults of its other fields.
    EXPECT_EQ(s.otherSettings.timeDistance, 0.5f);
    EXPECT_EQ(s.uiSettings.textStyles, nullptr);
}

// Each case has a single flaw, so a single warning is expected. Some flaws reject the whole file,
// such as a list at the top or a key given twice; others cost one group or one field. Nothing else
// is set in these files, so the result is the full defaults either way.
TEST_F(ShellTest, UnusableSettingsGiveTheDefaultsAndOneWarningNamingTheFile) {
    struct Case {
        const char* what;
        const char* json;  // nullptr: no file at all
        const char* warning;
    };
    // The warning texts are matched as parts of the logged line. Numbers are checked for range as
    // well as kind: 99999999999 does not fit a 32-bit integer, and 1e300 is far above the largest
    // float, about 3.4e38. A colour with three numbers is refused, not filled up with an alpha.
    for (Case c : {
             Case{"missing", nullptr,
                  "SettingsData.json: does not exist; using the default settings"},
             Case{"empty", "", "SettingsData.json: is empty; using the default settings"},
             Case{"not JSON", "{\"otherSettings\": ", "SettingsData.json: invalid JSON at line 1"},
             Case{"a list", "[1, 2]",
                  "SettingsData.json: expected an object, found a list of 2 items; using the "
                  "default settings"},
             Case{"group of the wrong kind", R"({"uiSettings": 3})",
                  "SettingsData.json: uiSettings: expected an object, found the integer 3; its "
                  "default is used"},
             Case{"number as text", R"({"otherSettings": {"fadeTime": "slow"}})",
                  "otherSettings.fadeTime: expected a number, found a string"},
             Case{"flag as number", R"({"loadSettings": {"loadSaveData": 1}})",
                  "loadSettings.loadSaveData: expected true or false, found the integer 1"},
             Case{"unknown enumeration", R"({"loadSettings": {"loadingType": 5}})",
                  "loadSettings.loadingType: 5 is not a LoadingType (0 directly or 1 async)"},
             Case{"enumeration not whole", R"({"releaseSettings": {"buildType": 0.5}})",
                  "releaseSettings.buildType: expected an integer, found the number 0.5"},
             Case{"huge enumeration", R"({"loadSettings": {"loadingStyle": 99999999999}})",
                  "loadSettings.loadingStyle: 99999999999 is not between"},
             Case{"short colour", R"({"loadSettings": {"loadingColor": [0, 0, 0]}})",
                  "loadSettings.loadingColor: expected a colour [r, g, b, a]"},
             Case{"colour of text", R"({"loadSettings": {"loadingColor": ["a", 0, 0, 1]}})",
                  "loadSettings.loadingColor[0]: expected a number, found a string"},
             Case{"number too big for a float", R"({"otherSettings": {"fadeTime": 1e300}})",
                  "otherSettings.fadeTime: 1e+300 is out of range"},
             Case{"misspelt field", R"({"otherSettings": {"fadetime": 1}})",
                  "otherSettings: unknown field \"fadetime\""},
             Case{"key given twice", R"({"otherSettings": {"fadeTime": 1, "fadeTime": 2}})",
                  "otherSettings: field \"fadeTime\" appears twice; using the default settings"},
             Case{"styles outside the resources",
                  R"({"uiSettings": {"textStyles": "../../secrets"}})",
                  "uiSettings.textStyles: not a resource name: ../../secrets; its default is "
                  "used"},
         }) {
        SCOPED_TRACE(c.what);
        fs::path assets = folder / "assets";
        // Clears the file of the case before, which would otherwise still be there for a case that
        // writes none.
        fs::remove_all(assets);
        // The Resources folder exists even for the missing file, so that case is about the file
        // alone.
        fs::create_directories(assets / "Resources");
        // Null means no file, while the empty string still writes one of zero bytes; the two give
        // different warnings.
        if (c.json) writeText(assets / "Resources" / "SettingsData.json", c.json);
        platform::assets::setRoot(assets);
        // Drops the lines of earlier cases, so the count below covers this load alone.
        log.clear();
        SettingsData s = loadSettingsResource();
        EXPECT_TRUE(hasDefaults(s));
        // An assert, because the checks after it read the first line.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].level, platform::LogLevel::Warning);
        // rfind with position 0 can match at the start only, so the warning has to begin with the
        // full path of the file.
        EXPECT_EQ(
            log.lines()[0].text.rfind((assets / "Resources" / "SettingsData.json").string(), 0), 0u)
            << log.lines()[0].text;
        EXPECT_NE(log.lines()[0].text.find(c.warning), std::string::npos) << log.lines()[0].text;
    }
}

// One mistyped field costs that field alone: the build type around it stays release, so a
// release build never shows the developer button because of a typo elsewhere.
TEST_F(ShellTest, AMistypedFieldKeepsOnlyItsOwnDefault) {
    // Two fields are wrong here: fadeTime is text and loadingColor has three numbers instead of
    // four. Each has a valid neighbour in its own group, which shows that the group is still read
    // after a bad field.
    useSettings(R"({
        "releaseSettings": {"buildType": 0, "privacyPolicyURL": "https://example.com/p"},
        "otherSettings": {"fadeTime": "slow", "imageFadeInTime": 0.5},
        "loadSettings": {"loadingColor": [1, 0, 0], "loadingStyle": 1}
    })");
    SettingsData s = loadSettingsResource();
    EXPECT_EQ(s.releaseSettings.buildType, SettingsData::ReleaseSettings::BuildType::release);
    EXPECT_EQ(s.releaseSettings.privacyPolicyURL, "https://example.com/p");
    EXPECT_EQ(s.otherSettings.fadeTime, 0.375f);
    EXPECT_EQ(s.otherSettings.imageFadeInTime, 0.5f);
    // The default, opaque black: the three usable numbers of the short list are not taken over, or
    // red would be 1.
    EXPECT_EQ(s.loadSettings.loadingColor, glm::vec4(0, 0, 0, 1));
    EXPECT_EQ(s.loadSettings.loadingStyle, SettingsData::LoadSettings::LoadingStyle::loadingScreen);
    // One for each bad field, and none for the fields left out.
    EXPECT_EQ(countLevel(platform::LogLevel::Warning), 2);
}

// Here the settings file is valid and the styles file it names is not. The loss stays with the
// styles: the pointer is null, and levelText from the same group is still read.
TEST_F(ShellTest, UnusableTextStylesLeaveNoStylesAndOneWarning) {
    struct Case {
        const char* what;
        const char* json;
    };
    for (Case c : {Case{"missing", nullptr}, Case{"not JSON", "{"}, Case{"a list", "[]"}}) {
        SCOPED_TRACE(c.what);
        fs::path assets = folder / "assets";
        fs::remove_all(assets);
        // The whole asset folder has just been removed, so this relies on writeText to create the
        // folders on the way.
        writeText(assets / "Resources" / "SettingsData.json",
                  R"({"uiSettings": {"textStyles": "Styles", "levelText": "STAGE"}})");
        if (c.json) writeText(assets / "Resources" / "Styles.json", c.json);
        platform::assets::setRoot(assets);
        log.clear();
        SettingsData s = loadSettingsResource();
        EXPECT_EQ(s.uiSettings.textStyles, nullptr);
        EXPECT_EQ(s.uiSettings.levelText, "STAGE");
        ASSERT_EQ(log.lines().size(), 1u);
        // The warning has to name the styles file, not the settings file that refers to it.
        EXPECT_NE(log.lines()[0].text.find("Styles.json"), std::string::npos);
        EXPECT_NE(log.lines()[0].text.find("; no text styles"), std::string::npos);
    }
}

TEST_F(ShellTest, TextStylesReadTheirFieldsAndABadOneKeepsItsDefault) {
    // No file is involved: the second argument is the name put in front of the warnings.
    const TextSettingsRead read = readTextSettingsData(R"({
        "t3": {"fontSettings": {"font": "Bold", "fontScaleSize": 1.25}, "outline": true,
               "outlineEffectDistance": [3, 4], "shadowEffectColor": [1, 0, 0, 0.5]},
        "t2": {"fontSettings": {"font": 3}, "shadowEffectDistance": [1], "shadow": true},
        "b1": {"shadow": true}
    })",
                                                       "Styles.json");
    const TextSettingsData& data = read.styles;
    // fontSettings is optional, and the lines below dereference it.
    ASSERT_TRUE(data.t3.fontSettings);
    EXPECT_EQ(data.t3.fontSettings->font, "Bold");
    EXPECT_EQ(data.t3.fontSettings->fontScaleSize, 1.25f);
    EXPECT_TRUE(data.t3.outline);
    EXPECT_EQ(data.t3.outlineEffectDistance, glm::vec2(3, 4));
    EXPECT_EQ(data.t3.shadowEffectColor, glm::vec4(1, 0, 0, 0.5f));
    EXPECT_EQ(data.t3.shadowEffectDistance, glm::vec2(0, -5));  // default
    // t1 is not in the text at all, so its fontSettings stay empty.
    EXPECT_FALSE(data.t1.fontSettings);
    EXPECT_TRUE(data.b1.shadow);
    // A bad font inside the group does not drop the group: fontSettings is there, with an empty
    // font name.
    ASSERT_TRUE(data.t2.fontSettings);
    EXPECT_EQ(data.t2.fontSettings->font, "");
    // A list of one number is refused as a whole; its 1 does not end up in x.
    EXPECT_EQ(data.t2.shadowEffectDistance, glm::vec2(0, -5));
    EXPECT_TRUE(data.t2.shadow);
    // Compares the complete list, so an extra warning or another order fails too. t3 and b1 are
    // valid and add none.
    EXPECT_EQ(read.warnings,
              (std::vector<std::string>{
                  "Styles.json: t2.fontSettings.font: expected a string, found the integer 3",
                  "Styles.json: t2.shadowEffectDistance: expected [x, y], found a list of 1 item",
              }));
}

// Runs the same steps for both build types, so the object staying active in a development build
// shows that the type decides, not the component being there.
TEST_F(ShellTest, DisableOnReleaseHidesItsObjectOnlyInReleaseBuilds) {
    for (auto type : {SettingsData::ReleaseSettings::BuildType::release,
                      SettingsData::ReleaseSettings::BuildType::development}) {
        SettingsData s;
        s.releaseSettings.buildType = type;
        // The component takes the build type from these shared settings, so they have to be in
        // place before it is added.
        Kivo::Settings = std::make_shared<SettingsData>(s);
        platform::GameObject& object = engine->createObject("DevOnly");
        object.addComponent<DisableOnRelease>();
        // Checked without a step: the object is already switched off when addComponent returns.
        EXPECT_EQ(object.activeSelf(), type != SettingsData::ReleaseSettings::BuildType::release);
    }
}

}  // namespace
}  // namespace carpool
