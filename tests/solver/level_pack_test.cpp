// The shipped pack is what its recipe makes: each line of assets/levels/pack.txt, run
// through `carpool-tool generate`, writes exactly the shipped files, in the band the line
// asks for, with the slots the game scene opens at that level's number; the level list and
// the scene's level count follow the pack.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "board/scene_data.hpp"
#include "platform/core/resources.hpp"
#include "support/sandboxed_command.hpp"
#include "support/shipped_level_numbers.hpp"

namespace carpool::testing {
namespace {

const std::filesystem::path kLevels = CARPOOL_SOURCE_ASSETS "/levels";

struct PackLine {
    int levelNumber = 0;
    std::string name;
    std::vector<std::string> args;
};

// The line as gtest names the test's value.
void PrintTo(const PackLine& line, std::ostream* out) {
    *out << line.name;
    for (const std::string& arg : line.args) *out << ' ' << arg;
}

std::vector<PackLine> packLines() {
    std::vector<PackLine> out;
    std::ifstream in(kLevels / "pack.txt");
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        PackLine entry;
        entry.levelNumber = static_cast<int>(out.size()) + 1;
        words >> entry.name;
        for (std::string word; words >> word;) entry.args.push_back(word);
        out.push_back(std::move(entry));
    }
    return out;
}

// The value after an option of the line; `fallback` when the line has none.
std::string argument(const PackLine& line, const std::string& option, const std::string& fallback) {
    for (std::size_t i = 0; i + 1 < line.args.size(); ++i)
        if (line.args[i] == option) return line.args[i + 1];
    return fallback;
}

const SceneData& gameScene() {
    static const SceneData scene =
        loadSceneData(gameSceneDataPath(), platform::assets::root()).data;
    return scene;
}

TEST(LevelPack, TheListAndTheSceneFollowThePack) {
    const std::vector<PackLine> pack = packLines();
    ASSERT_GE(pack.size(), 50u);
    std::ifstream listFile(kLevels / "levels.json");
    const nlohmann::json list = nlohmann::json::parse(listFile);
    ASSERT_EQ(list.size(), pack.size());
    for (std::size_t i = 0; i < pack.size(); ++i) EXPECT_EQ(list[i], pack[i].name + ".json");
    EXPECT_EQ(gameScene().selector.levelCount, static_cast<int>(pack.size()));
    EXPECT_EQ(gameScene().selector.tutorialLevels, (std::vector<int>{1, 2}));
    // Every file of the folder is a level of the pack, its images or the lists.
    for (const auto& entry : std::filesystem::directory_iterator(kLevels)) {
        if (entry.path().filename() == "shapes") continue;  // the pictures levels are cut to
        const std::string file = entry.path().filename().string();
        if (file == "pack.txt" || file == "levels.json") continue;
        const std::string stem = file.substr(0, file.find_first_of("_."));
        EXPECT_TRUE(std::any_of(pack.begin(), pack.end(),
                                [&](const PackLine& l) { return l.name == stem; }))
            << file << " is no level of the pack";
    }
}

// What a player sees of a level: its grid, its passengers and its tubes, whatever the look.
std::string layoutOf(const std::filesystem::path& file) {
    const nlohmann::json level = nlohmann::json::parse(readText(file));
    return level["field_bottom"].dump() + level["field_top"].dump() + level["field_tube"].dump();
}

TEST(LevelPack, NoTwoLevelsShareALayout) {
    std::map<std::string, std::string> seen;
    for (const PackLine& line : packLines()) {
        const auto [at, added] = seen.emplace(layoutOf(kLevels / (line.name + ".json")), line.name);
        EXPECT_TRUE(added) << line.name << " has the layout of " << at->second;
    }
}

// Late levels are pictures a random tapper mostly loses, and the pictures vary.
TEST(LevelPack, LateLevelsAreMostlyShapedAndHard) {
    constexpr int kLate = 101;
    constexpr double kMostlyShaped = 0.75;
    constexpr int kLateBand = 8;  // a random tapper wins under 18 % (docs/levels.md)
    constexpr std::size_t kLeastShapes = 60;
    std::set<std::string> shapes;
    int late = 0;
    int lateShaped = 0;
    for (const PackLine& line : packLines()) {
        const std::string shape = argument(line, "--shape", "");
        if (!shape.empty()) shapes.insert(shape);
        if (line.levelNumber < kLate) continue;
        ++late;
        lateShaped += shape.empty() ? 0 : 1;
        EXPECT_GE(std::stoi(argument(line, "--difficulty", "1")), kLateBand) << line.name;
    }
    EXPECT_GE(shapes.size(), kLeastShapes);
    ASSERT_GT(late, 0);
    EXPECT_GE(lateShaped, kMostlyShaped * late);
}

class PackLevel : public SandboxedCommand, public ::testing::WithParamInterface<PackLine> {};

TEST_P(PackLevel, IsRemadeByItsLine) {
    const PackLine& line = GetParam();
    if (!testing::shippedLevelRemade(line.levelNumber))
        GTEST_SKIP() << "level " << line.levelNumber << " is remade by a build of the sample";
    std::vector<std::string> args{"generate"};
    args.insert(args.end(), line.args.begin(), line.args.end());
    const std::filesystem::path out = sandbox->path() / "made";
    args.insert(args.end(), {"--name", line.name, "-o", out.string()});
    const CommandRun made = run(CARPOOL_TOOL, args);
    ASSERT_EQ(made.exitCode, 0) << made.err;

    for (const std::string suffix : {".json", "_bottom.png", "_top.png"}) {
        SCOPED_TRACE(line.name + suffix);
        const std::string shipped = readText(kLevels / (line.name + suffix));
        ASSERT_FALSE(shipped.empty());
        EXPECT_TRUE(readText(out / (line.name + suffix)) == shipped)
            << "the shipped file differs from what its line makes: run scripts/make_levels.sh";
    }
    const nlohmann::json printed = nlohmann::json::parse(made.out);
    EXPECT_EQ(printed["band"], std::stoi(argument(line, "--difficulty", "1")));
    // The slots it was made for are those the scene opens at its own level number.
    const std::vector<int>& needs = gameScene().settings.needLevels;
    const auto open = std::count_if(needs.begin(), needs.end(),
                                    [&](int need) { return need <= line.levelNumber; });
    EXPECT_EQ(printed["slots"], open);
}

INSTANTIATE_TEST_SUITE_P(Shipped, PackLevel, ::testing::ValuesIn(packLines()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace carpool::testing
