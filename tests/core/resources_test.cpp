// Named resources: a missing or malformed file is "none" plus a log line naming it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/log.hpp"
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

TEST_F(Resources, LoadsByNameIncludingSubfolders) {
    write("Levels/Level 3", R"({"n": 3})");
    auto json = platform::resources::load("Levels/Level 3");
    ASSERT_TRUE(json);
    EXPECT_EQ((*json)["n"], 3);
    EXPECT_TRUE(platform::resources::exists("Levels/Level 3"));
}

TEST_F(Resources, MissingOrInvalidIsNoneWithOneLine) {
    write("Broken", "{ not json");
    platform::LogCapture log;
    EXPECT_FALSE(platform::resources::load("Missing"));
    EXPECT_FALSE(platform::resources::load("Broken"));
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_NE(log.lines()[0].text.find("Missing.json: cannot be read"), std::string::npos);
    EXPECT_NE(log.lines()[1].text.find("Broken.json: not valid JSON"), std::string::npos);
}

}  // namespace
