// The player record through the shell: loaded at start-up, written by Kivo::Save, the
// switch that turns both off, a damaged file at start-up, a device without storage, and
// the version that saved, noted in the preferences file.

#include <nlohmann/json.hpp>

#include "shell/colour_blind_mode.hpp"
#include "shell/preferences.hpp"
#include "shell/save_file.hpp"
#include "shell/version.hpp"
#include "shell_fixture.hpp"

namespace carpool {
namespace {

using testing_support::readBytes;
using testing_support::ShellTest;
namespace fs = std::filesystem;

// Takes the shell through start-up, wins and restarts on a real data folder and compares the
// record in memory with the file. Files, settings and device are prepared before startUp, which is
// where they take effect. Each win raises the level by one and saves.
class PlayerRecord : public ShellTest {
  protected:
    // A new run of the game on the same data folder.
    void restart() {
        driver.reset();
        engine.reset();
        // Clears the record held in memory, so what the next startUp finds can only have come from
        // the file.
        resetShellState();
        engine = std::make_unique<platform::Engine>();
        driver = std::make_unique<platform::HeadlessDriver>(*engine);
        startUp();
    }
    void win() {
        Kivo::StartGame(false);
        Kivo::EndGame(true, 0.0f, false, false);
    }
};

TEST_F(PlayerRecord, FirstRunStartsFreshAndWritesNothingUntilTheFirstSave) {
    startUp();
    EXPECT_EQ(*Kivo::SaveData, SaveData{});
    EXPECT_EQ(Kivo::Hide::savePath(), saveFile());
    EXPECT_FALSE(fs::exists(saveFile()));
    win();
    EXPECT_EQ(loadSaveFile(saveFile()), (SaveData{false, 0, 1, 0}));
}

TEST_F(PlayerRecord, ProgressCarriesOverToTheNextRun) {
    startUp();
    // Set in memory only; the save made by the first win carries it to disk.
    Kivo::SaveData->coins = 120;
    win();
    win();
    restart();
    EXPECT_EQ(*Kivo::SaveData, (SaveData{false, 0, 2, 120}));
}

TEST_F(PlayerRecord, WithSavingSwitchedOffTheFileIsNeitherReadNorWritten) {
    fs::create_directories(saveFile().parent_path());
    ASSERT_TRUE(writeSaveFile(saveFile(), {true, 0, 9, 40}));
    auto before = readBytes(saveFile());
    useSettings(R"({"loadSettings": {"loadSaveData": false}})");
    startUp();
    EXPECT_EQ(*Kivo::SaveData, SaveData{});
    win();
    // An explicit save must respect the switch as well, not just the one made when a level ends.
    Kivo::Save();
    EXPECT_EQ(readBytes(saveFile()), before);
}

TEST_F(PlayerRecord, DamagedFileIsMovedAsideAndTheRunStartsFresh) {
    testing_support::writeText(saveFile(), "not a record");
    startUp();
    EXPECT_EQ(*Kivo::SaveData, SaveData{});
    EXPECT_TRUE(fs::exists(platform::files::badPath(saveFile())));
    EXPECT_FALSE(fs::exists(saveFile()));
    EXPECT_EQ(countLevel(platform::LogLevel::Warning), 1);
    win();
    EXPECT_EQ(loadSaveFile(saveFile()).level, 1);
    // The damaged bytes must outlive the new save: the copy still has all 12.
    EXPECT_EQ(readBytes(platform::files::badPath(saveFile())).size(),
              std::string("not a record").size());
}

TEST_F(PlayerRecord, WithoutPersistentStorageNothingIsWritten) {
    device.reset();
    device = std::make_unique<platform::HeadlessDevice>();  // no data folder
    startUp();
    EXPECT_TRUE(Kivo::Hide::savePath().empty());
    log.clear();
    win();
    // Progress still counts in memory for this run.
    EXPECT_EQ(Kivo::GetLevel(), 1);
    EXPECT_EQ(log.count("Kivo: no persistent data folder; progress is not saved"), 1);
    EXPECT_TRUE(fs::is_empty(folder));
}

TEST_F(PlayerRecord, TheVersionThatSavedIsNotedInThePreferencesNotInTheRecord) {
    const fs::path preferences = folder / "data" / "preferences.json";
    auto readPreferences = [&] {
        std::ifstream in(preferences);
        return nlohmann::json::parse(in);
    };
    // A file from an earlier version, with a choice of the player's in it.
    testing_support::writeText(preferences,
                               R"json({"colourBlind": true, "savedBy": "0.0.1 (0123456789)"})json");
    startUp();
    win();

    // The record has the layout it always had: the same bytes as the record written alone.
    const fs::path alone = folder / "alone.data";
    ASSERT_TRUE(writeSaveFile(alone, *Kivo::SaveData));
    EXPECT_EQ(readBytes(saveFile()), readBytes(alone));
    const nlohmann::json noted = readPreferences();
    EXPECT_EQ(noted.value("savedBy", ""), version::text());
    EXPECT_EQ(noted.value("colourBlind", false), true);
    EXPECT_TRUE(ColourBlindMode::enabled());

    // Once noted, later saves of the same version leave the file alone.
    fs::remove(preferences);
    win();
    EXPECT_EQ(loadSaveFile(saveFile()).level, 2);
    EXPECT_FALSE(fs::exists(preferences));

    // The next run reads what was noted and keeps the player's choice on a change.
    testing_support::writeText(preferences, R"({"savedBy": ")" + version::text() + R"("})");
    restart();
    ColourBlindMode::set(true);
    EXPECT_EQ(readPreferences().value("savedBy", ""), version::text());
}

}  // namespace
}  // namespace carpool
