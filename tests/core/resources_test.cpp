// Named resources: found by name under the assets folder in use, subfolders included.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/resources.hpp"

namespace {

struct Resources : ::testing::Test {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("carpool-res-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::path previous = platform::assets::root();
    void SetUp() override {
        std::filesystem::create_directories(dir / "Resources" / "Levels");
        platform::assets::setRoot(dir);
    }
    void TearDown() override {
        platform::assets::setRoot(previous);
        std::filesystem::remove_all(dir);
    }
    void write(const std::string& name, const std::string& text) {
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
