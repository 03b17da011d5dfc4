// The colour-blind setting and its preferences file: kept across runs in a file of its
// own, never in the save file; a broken file gives the defaults with one warning.

#include "shell/colour_blind_mode.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "board/level_test_support.hpp"
#include "platform/core/log.hpp"
#include "platform/device/headless/headless_device.hpp"
#include "shell/preferences.hpp"

namespace carpool {
namespace {

using testing::readText;
using testing::TempFolder;
using testing::writeText;

int warnings(const platform::LogCapture& log) {
    int n = 0;
    for (const auto& line : log.lines()) n += line.level == platform::LogLevel::Warning;
    return n;
}

TEST(ColourBlindMode, IsKeptInItsOwnFileAcrossRuns) {
    TempFolder folder;
    platform::HeadlessDevice device(folder.path());
    ColourBlindMode::reload();
    EXPECT_FALSE(ColourBlindMode::enabled());

    ColourBlindMode::set(true);
    EXPECT_TRUE(ColourBlindMode::enabled());
    EXPECT_EQ(readText(folder / "preferences.json"),
              "{\n  \"colourBlind\": true,\n  \"sound\": true,\n  \"music\": true\n}\n");
    EXPECT_FALSE(std::filesystem::exists(folder / "save.data"));

    // The next run reads it back; switching off is saved too.
    ColourBlindMode::reload();
    EXPECT_TRUE(ColourBlindMode::enabled());
    ColourBlindMode::set(false);
    ColourBlindMode::reload();
    EXPECT_FALSE(ColourBlindMode::enabled());
}

TEST(Preferences, TheSoundAndMusicSwitchesAreKeptBesideTheColourBlindOne) {
    TempFolder folder;
    platform::HeadlessDevice device(folder.path());
    forgetPreferences();
    EXPECT_TRUE(currentPreferences().sound);
    EXPECT_TRUE(currentPreferences().music);
    changePreferences([](Preferences& p) { p.music = false; });
    EXPECT_EQ(loadPreferencesFile(folder / "preferences.json"), (Preferences{false, true, false}));
    // A file from before the switches keeps them on; one that sets them is read.
    writeText(folder / "preferences.json", "{\"colourBlind\": true}");
    forgetPreferences();
    EXPECT_EQ(currentPreferences(), (Preferences{true, true, true}));
    writeText(folder / "preferences.json", "{\"sound\": false, \"music\": true}");
    forgetPreferences();
    EXPECT_EQ(currentPreferences(), (Preferences{false, false, true}));
    EXPECT_FALSE(std::filesystem::exists(folder / "save.data"));
    forgetPreferences();
}

TEST(ColourBlindMode, BrokenFilesGiveTheDefaultsWithOneWarning) {
    struct Case {
        const char* name;
        void (*make)(const std::filesystem::path& file);
    };
    const Case cases[] = {
        {"not JSON", [](const auto& f) { writeText(f, "colourBlind = yes"); }},
        {"cut short", [](const auto& f) { writeText(f, "{\"colourBlind\": tr"); }},
        {"a list", [](const auto& f) { writeText(f, "[true]"); }},
        {"a string for the flag", [](const auto& f) { writeText(f, "{\"colourBlind\": \"on\"}"); }},
        {"a key twice",
         [](const auto& f) { writeText(f, "{\"colourBlind\": true, \"colourBlind\": true}"); }},
        {"too big",
         [](const auto& f) {
             writeText(f, "{\"colourBlind\": true, \"pad\": \"" + std::string(5000, 'x') + "\"}");
         }},
        {"a folder", [](const auto& f) { std::filesystem::create_directory(f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        platform::HeadlessDevice device(folder.path());
        c.make(folder / "preferences.json");
        platform::LogCapture log;
        ColourBlindMode::reload();
        EXPECT_FALSE(ColourBlindMode::enabled());
        EXPECT_EQ(warnings(log), 1) << ::testing::PrintToString(log.texts());
        EXPECT_TRUE(log.contains("preferences not read, using the defaults"));
    }
}

TEST(ColourBlindMode, AMissingFileOrUnknownFieldsAreNoProblem) {
    TempFolder folder;
    platform::HeadlessDevice device(folder.path());
    platform::LogCapture log;
    ColourBlindMode::reload();
    EXPECT_FALSE(ColourBlindMode::enabled());
    writeText(folder / "preferences.json", "{\"colourBlind\": true, \"volume\": 0.5}");
    ColourBlindMode::reload();
    EXPECT_TRUE(ColourBlindMode::enabled());
    EXPECT_EQ(warnings(log), 0);
}

TEST(ColourBlindMode, ASaveThatFailsKeepsTheSettingForThisRun) {
    TempFolder folder;
    {
        // No persistent storage: nothing to write, the setting holds in memory.
        platform::HeadlessDevice device;
        ColourBlindMode::reload();
        ColourBlindMode::set(true);
        EXPECT_TRUE(ColourBlindMode::enabled());
    }
    // A folder where the file should be: the write fails with one warning (beside the
    // one for the unreadable file) and the setting still applies.
    std::filesystem::create_directory(folder / "preferences.json");
    platform::HeadlessDevice device(folder.path());
    ColourBlindMode::reload();
    platform::LogCapture log;
    ColourBlindMode::set(true);
    EXPECT_TRUE(ColourBlindMode::enabled());
    EXPECT_EQ(warnings(log), 1);
    EXPECT_TRUE(log.contains("preferences not saved"));
}

}  // namespace
}  // namespace carpool
