// The levels shipped in assets/levels: every listed file loads, builds without a problem,
// and matches its images (it was decoded from them and not edited apart from its tubes).

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/level_asset_file.hpp"
#include "board/level_validation.hpp"
#include "level_test_support.hpp"
#include "platform/core/log.hpp"

namespace carpool {
namespace {

const std::filesystem::path kLevels = std::filesystem::path(CARPOOL_SOURCE_ASSETS) / "levels";

std::vector<std::string> listedLevels() {
    const auto list = nlohmann::json::parse(testing::readText(kLevels / "levels.json"));
    return list.get<std::vector<std::string>>();
}

TEST(ShippedLevels, AtLeastFiveAreListedAndEachIsPlayableAsDrawn) {
    const std::vector<std::string> names = listedLevels();
    EXPECT_GE(names.size(), 5u);
    platform::LogCapture quiet;
    for (const std::string& name : names) {
        const auto file = kLevels / name;
        const LevelAssetResult read = readLevelAsset(file);
        ASSERT_TRUE(read) << read.error;
        const LevelScriptable& level = *read.level;

        // No error, and no warning either: every tube is filled in and the colours add up.
        for (const LevelProblem& p : validateLevel(level, 1)) {
            ADD_FAILURE() << name << ": " << p.text();
        }

        // Decoding the images again gives the stored lists: the file and its PNGs agree.
        LevelScriptable again = level;
        ASSERT_EQ(decodeLevelImages(file, again), "");
        EXPECT_EQ(again.field_bottom, level.field_bottom) << name;
        EXPECT_EQ(again.field_top, level.field_top) << name;
        EXPECT_EQ(again.field_tube, level.field_tube) << name;
    }
}

TEST(ShippedLevels, TheFirstTwoStaySmallEnoughToTeachTheGame) {
    const std::vector<std::string> names = listedLevels();
    ASSERT_GE(names.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const LevelAssetResult read = readLevelAsset(kLevels / names[i]);
        ASSERT_TRUE(read) << read.error;
        int columns = 0;
        std::map<ColorType, int> colours;
        for (const auto& f : read.level->field_bottom) {
            columns = std::max(columns, f.x + 1);
            if (f.fieldMechanicType == MechanicType::Color) {
                ++colours[f.fieldColorType];
            }
        }
        EXPECT_LE(columns, 4) << names[i];
        EXPECT_LE(colours.size(), 3u) << names[i];
        EXPECT_TRUE(read.level->field_tube.empty()) << names[i];
    }
}

}  // namespace
}  // namespace carpool
