// The settings asset and the text styles: the shipped files, partial files, and files
// that are missing, malformed or of the wrong shape (defaults and one warning naming the
// file); the release switch.

#include <nlohmann/json.hpp>

#include "shell/initialize.hpp"
#include "shell/settings_data.hpp"
#include "shell_fixture.hpp"

namespace carpool {
namespace {

using testing_support::ShellTest;
using testing_support::writeText;
namespace fs = std::filesystem;

bool hasDefaults(const SettingsData& s) {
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

TEST_F(ShellTest, ShippedSettingsAndTextStylesLoadWithoutComplaint) {
    SettingsData s = loadSettingsResource();
    EXPECT_EQ(countLevel(platform::LogLevel::Warning), 0);
    EXPECT_EQ(s.otherSettings.fadeTime, 0.375f);
    EXPECT_TRUE(s.loadSettings.loadSaveData);
    EXPECT_TRUE(platform::isWebUrl(s.releaseSettings.privacyPolicyURL));
    ASSERT_NE(s.uiSettings.textStyles, nullptr);
    for (TextType type : {TextType::t1, TextType::t2, TextType::t3, TextType::t4, TextType::b1}) {
        const auto* style = s.uiSettings.textStyles->style(type);
        ASSERT_NE(style, nullptr);
        ASSERT_TRUE(style->fontSettings.has_value());
        EXPECT_FALSE(style->fontSettings->font.empty());
    }
    EXPECT_EQ(s.uiSettings.textStyles->style(TextType::none), nullptr);
}

TEST_F(ShellTest, PartialSettingsKeepTheOtherDefaults) {
    useSettings(R"({"otherSettings": {"fadeTime": 1.5}, "uiSettings": {"levelText": "STAGE"}})");
    SettingsData s = loadSettingsResource();
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(s.otherSettings.fadeTime, 1.5f);
    EXPECT_EQ(s.uiSettings.levelText, "STAGE");
    EXPECT_EQ(s.uiSettings.levelFailedText, "FAILED!");
    EXPECT_EQ(s.otherSettings.timeDistance, 0.5f);
    EXPECT_EQ(s.uiSettings.textStyles, nullptr);
}

TEST_F(ShellTest, UnusableSettingsGiveTheDefaultsAndOneWarningNamingTheFile) {
    struct Case {
        const char* what;
        const char* json;  // nullptr: no file at all
    };
    for (Case c : {
             Case{"missing", nullptr},
             Case{"empty", ""},
             Case{"not JSON", "{\"otherSettings\": "},
             Case{"a list", "[1, 2]"},
             Case{"group of the wrong kind", R"({"uiSettings": 3})"},
             Case{"number as text", R"({"otherSettings": {"fadeTime": "slow"}})"},
             Case{"flag as number", R"({"loadSettings": {"loadSaveData": 1})"},
             Case{"unknown enumeration", R"({"loadSettings": {"loadingType": 5}})"},
             Case{"enumeration not whole", R"({"releaseSettings": {"buildType": 0.5}})"},
             Case{"huge enumeration", R"({"loadSettings": {"loadingStyle": 99999999999}})"},
             Case{"short colour", R"({"loadSettings": {"loadingColor": [0, 0, 0]}})"},
             Case{"colour of text", R"({"loadSettings": {"loadingColor": ["a", 0, 0, 1]}})"},
             Case{"number too big for a float", R"({"otherSettings": {"fadeTime": 1e300}})"},
             Case{"styles outside the resources",
                  R"({"uiSettings": {"textStyles": "../../secrets"}})"},
         }) {
        SCOPED_TRACE(c.what);
        fs::path assets = folder / "assets";
        fs::remove_all(assets);
        fs::create_directories(assets / "Resources");
        if (c.json) writeText(assets / "Resources" / "SettingsData.json", c.json);
        platform::assets::setRoot(assets);
        log.clear();
        SettingsData s = loadSettingsResource();
        EXPECT_TRUE(hasDefaults(s));
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].level, platform::LogLevel::Warning);
        EXPECT_NE(log.lines()[0].text.find("SettingsData.json"), std::string::npos)
            << log.lines()[0].text;
    }
}

TEST_F(ShellTest, UnusableTextStylesLeaveNoStylesAndOneWarning) {
    struct Case {
        const char* what;
        const char* json;
    };
    for (Case c : {Case{"missing", nullptr}, Case{"not JSON", "{"},
                   Case{"font of the wrong kind", R"({"t2": {"fontSettings": {"font": 3}}})"},
                   Case{"distance not a pair", R"({"t1": {"shadowEffectDistance": [1]}})"}}) {
        SCOPED_TRACE(c.what);
        fs::path assets = folder / "assets";
        fs::remove_all(assets);
        writeText(assets / "Resources" / "SettingsData.json",
                  R"({"uiSettings": {"textStyles": "Styles", "levelText": "STAGE"}})");
        if (c.json) writeText(assets / "Resources" / "Styles.json", c.json);
        platform::assets::setRoot(assets);
        log.clear();
        SettingsData s = loadSettingsResource();
        EXPECT_EQ(s.uiSettings.textStyles, nullptr);
        EXPECT_EQ(s.uiSettings.levelText, "STAGE");
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].text.find("Styles.json"), std::string::npos);
    }
}

TEST_F(ShellTest, TextStylesReadTheirFields) {
    auto json = nlohmann::json::parse(R"({
        "t3": {"fontSettings": {"font": "Bold", "fontScaleSize": 1.25}, "outline": true,
               "outlineEffectDistance": [3, 4], "shadowEffectColor": [1, 0, 0, 0.5]},
        "b1": {"shadow": true}
    })");
    std::string problem;
    auto data = textSettingsFromJson(json, &problem);
    ASSERT_TRUE(data) << problem;
    ASSERT_TRUE(data->t3.fontSettings);
    EXPECT_EQ(data->t3.fontSettings->font, "Bold");
    EXPECT_EQ(data->t3.fontSettings->fontScaleSize, 1.25f);
    EXPECT_TRUE(data->t3.outline);
    EXPECT_EQ(data->t3.outlineEffectDistance, glm::vec2(3, 4));
    EXPECT_EQ(data->t3.shadowEffectColor, glm::vec4(1, 0, 0, 0.5f));
    EXPECT_EQ(data->t3.shadowEffectDistance, glm::vec2(0, -5));  // default
    EXPECT_FALSE(data->t1.fontSettings);
    EXPECT_TRUE(data->b1.shadow);
}

TEST_F(ShellTest, DisableOnReleaseHidesItsObjectOnlyInReleaseBuilds) {
    for (auto type : {SettingsData::ReleaseSettings::BuildType::release,
                      SettingsData::ReleaseSettings::BuildType::development}) {
        SettingsData s;
        s.releaseSettings.buildType = type;
        Kivo::Settings = std::make_shared<SettingsData>(s);
        platform::GameObject& object = engine->createObject("DevOnly");
        object.addComponent<DisableOnRelease>();
        EXPECT_EQ(object.activeSelf(), type != SettingsData::ReleaseSettings::BuildType::release);
    }
}

}  // namespace
}  // namespace carpool
