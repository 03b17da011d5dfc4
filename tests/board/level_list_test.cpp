// The level list reads a level when it is first asked for, and a level start reads the
// level it plays and no other: a pack with an unreadable level starts its other levels
// without a word, and the game sees a level list changed on disk at its next start.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/game_manager.hpp"
#include "board/level_asset_file.hpp"
#include "board/level_list.hpp"
#include "platform/core/log.hpp"
#include "platform/core/resources.hpp"
#include "play/headless_game.hpp"
#include "support/temp_folder.hpp"

namespace carpool {
namespace {

namespace fs = std::filesystem;

void writePackFile(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

std::vector<std::string> errorsNaming(const platform::LogCapture& log, const std::string& name) {
    std::vector<std::string> out;
    for (const platform::LogLine& line : log.lines()) {
        if (line.level == platform::LogLevel::Error && line.text.find(name) != std::string::npos)
            out.push_back(line.text);
    }
    return out;
}

TEST(LevelList, ReadsEachLevelWhenFirstAskedForAndKeepsIt) {
    testing::TempFolder folder;
    const fs::path a = folder / "a.json";
    const fs::path broken = folder / "broken.json";
    const LevelList list = LevelList::fromFiles({a, broken});
    ASSERT_EQ(list.size(), 2u);
    // Written after the list was made: the list has read nothing yet.
    LevelScriptable level;
    level.field_bottom = {{0, 0, MechanicType::Color, ColorType::Red}};
    writePackFile(a, levelAssetToJson(level));
    writePackFile(broken, "{");

    platform::LogCapture log;
    const std::shared_ptr<LevelScriptable> first = list[0];
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->field_bottom.size(), 1u);
    EXPECT_EQ(list[0], first) << "asked again, the level read before";
    EXPECT_EQ(list[1], nullptr);
    EXPECT_EQ(list[1], nullptr);
    EXPECT_EQ(errorsNaming(log, "broken.json").size(), 1u) << "an unreadable level is one error";

    const LevelList copy = list;
    EXPECT_EQ(copy.indexOf(first), 0u);
    EXPECT_EQ(copy.indexOf(std::make_shared<LevelScriptable>(level)), std::nullopt);
    EXPECT_EQ(copy.indexOf(nullptr), std::nullopt);
}

// A copy of the shipped assets whose pack is the given level files, written beside the
// shipped ones.
class PackOnDisk : public ::testing::Test {
  protected:
    void SetUp() override {
        previousRoot_ = platform::assets::root();
        fs::copy(previousRoot_, root_, fs::copy_options::recursive);
        writePackFile(root_ / "levels" / "broken.json", "{\"design\": ");
        platform::assets::setRoot(root_);
    }
    void TearDown() override { platform::assets::setRoot(previousRoot_); }

    void listLevels(const std::vector<std::string>& files) {
        writePackFile(root_ / "levels" / "levels.json", nlohmann::json(files).dump());
        const fs::path sceneFile = root_ / "scenes" / "game.json";
        std::ifstream in(sceneFile);
        nlohmann::ordered_json scene = nlohmann::ordered_json::parse(in);
        in.close();
        scene["LevelSpawnManager"]["levelCount"] = files.size();
        writePackFile(sceneFile, scene.dump(2));
    }

    // Starts the game on a level number (as the save gives it) and says whether the
    // board was built; the log is kept in `log`.
    bool startOn(int number, std::vector<std::string>& brokenErrors) {
        play::HeadlessGame game({nullptr, std::nullopt, {}, number});
        const bool started = game.startUp().empty();
        brokenErrors = errorsNaming(game.log(), "broken.json");
        return started && GameManager::instance && GameManager::instance->boardBuilt();
    }

    testing::TempFolder temp_;
    fs::path root_ = temp_ / "assets";
    fs::path previousRoot_;
};

TEST_F(PackOnDisk, ALevelStartReadsOnlyItsOwnLevel) {
    listLevels({"level01.json", "broken.json", "level02.json"});
    std::vector<std::string> brokenErrors;
    EXPECT_TRUE(startOn(1, brokenErrors));
    EXPECT_EQ(brokenErrors, std::vector<std::string>{});
    EXPECT_TRUE(startOn(3, brokenErrors));
    EXPECT_EQ(brokenErrors, std::vector<std::string>{});
    // The level that cannot be read is read (and refused) when it is the one played.
    EXPECT_FALSE(startOn(2, brokenErrors));
    EXPECT_FALSE(brokenErrors.empty());
}

TEST_F(PackOnDisk, ALevelListChangedOnDiskIsReadAtTheNextStart) {
    listLevels({"level01.json", "level02.json"});
    std::vector<std::string> brokenErrors;
    EXPECT_TRUE(startOn(1, brokenErrors));
    listLevels({"broken.json", "level02.json"});
    EXPECT_FALSE(startOn(1, brokenErrors));
    EXPECT_FALSE(brokenErrors.empty());
}

}  // namespace
}  // namespace carpool
