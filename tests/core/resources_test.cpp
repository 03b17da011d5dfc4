// Named resources: found by name under the assets folder in use, subfolders included.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/resources.hpp"
#include "support/temp_folder.hpp"

namespace {

// Points the assets root at a temporary folder, writes a JSON file there and looks it up by name;
// the root is shared state, so the previous one is noted first and put back after each test.
struct Resources : ::testing::Test {
    carpool::testing::TempFolder temp;
    std::filesystem::path dir = temp.path();
    std::filesystem::path previous = platform::assets::root();
    void SetUp() override {
        std::filesystem::create_directories(dir / "Resources" / "Levels");
        platform::assets::setRoot(dir);
    }
    void TearDown() override { platform::assets::setRoot(previous); }
    void write(const std::string& name, const std::string& text) {
        // The unnamed stream closes at the end of the statement, so the text is written before the
        // lookup.
        std::ofstream(dir / "Resources" / (name + ".json")) << text;
    }
};

TEST_F(Resources, AreFoundByNameIncludingSubfolders) {
    write("Levels/Level 3", R"({"n": 3})");
    EXPECT_EQ(platform::resources::pathOf("Levels/Level 3"),
              dir / "Resources" / "Levels" / "Level 3.json");
    EXPECT_TRUE(platform::resources::exists("Levels/Level 3"));
    EXPECT_FALSE(platform::resources::exists("Levels/Level 4"));
    EXPECT_FALSE(platform::resources::exists("Levels"));  // a folder is no resource
}

}  // namespace
