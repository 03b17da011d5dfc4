// A shared level in the real game: `carpool --headless --level-code CODE` plays the level
// `carpool-tool generate` made and printed the code of (a level that cannot be lost, so
// the game's own tapping wins it with one tap per car), in a window too with a save of
// its own, and a bad code or a request the game cannot carry out is refused with one
// line and exit 2.

#include <gtest/gtest.h>

#include <regex>

#include <nlohmann/json.hpp>

#include "support/sandboxed_command.hpp"

namespace carpool::testing {
namespace {

class LevelCodePlay : public SandboxedCommand {};

int carsOf(const nlohmann::json& level) {
    int cars = 0;
    for (const auto& f : level["field_bottom"]) cars += f["fieldMechanicType"] == 2 ? 1 : 0;
    for (const auto& tube : level["field_tube"]) cars += static_cast<int>(tube["color"].size());
    return cars;
}

TEST_F(LevelCodePlay, TheGamePlaysTheLevelTheCodeStandsFor) {
    const auto out = sandbox->path() / "made";
    const CommandRun made =
        run(CARPOOL_TOOL, {"generate", "--seed", "5", "--size", "3x4", "--colors", "2",
                           "--difficulty", "1", "--name", "shared", "-o", out.string()});
    ASSERT_EQ(made.exitCode, 0) << made.err;
    const std::string code = nlohmann::json::parse(made.out)["code"];
    const int cars = carsOf(nlohmann::json::parse(readText(out / "shared.json")));
    ASSERT_GT(cars, 4);  // not the first shipped level's four

    const CommandRun played = run(CARPOOL_GAME, {"--headless", "--level-code", code});
    ASSERT_EQ(played.exitCode, 0) << played.err;
    const std::regex line("^level 1 won in ([0-9]+) taps");
    std::smatch match;
    ASSERT_TRUE(std::regex_search(played.out, match, line)) << played.out;
    EXPECT_EQ(std::stoi(match[1]), cars);
}

// In a window (or headless where none opens) the shared level starts from a save of its
// own at the level number its four slots open at, and the player's data folder stays empty.
TEST_F(LevelCodePlay, TheSharedLevelHasASaveOfItsOwnAndThePlayersIsUntouched) {
    const CommandRun made =
        run(CARPOOL_TOOL, {"generate", "--seed", "2", "--size", "3x3", "--colors", "2", "--slots",
                           "4", "--name", "four", "-o", (sandbox->path() / "made").string()});
    ASSERT_EQ(made.exitCode, 0) << made.err;
    const nlohmann::json printed = nlohmann::json::parse(made.out);
    ASSERT_EQ(printed["levelNumber"], 20);
    const std::string code = printed["code"];
    const CommandRun played =
        run(CARPOOL_GAME, {"--level-code", code, "--frames", "60"}, "SDL_VIDEODRIVER=offscreen");
    ASSERT_EQ(played.exitCode, 0) << played.err;
    EXPECT_NE(played.err.find("Kivo: save record: level 19, coins 0"), std::string::npos)
        << played.err;
    for (const char* folder : {"home", "xdg"}) {
        SCOPED_TRACE(folder);
        const auto at = sandbox->path() / folder;
        if (!std::filesystem::exists(at)) continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(at))
            EXPECT_FALSE(entry.is_regular_file()) << entry.path();
    }
}

TEST_F(LevelCodePlay, ARequestTheGameCannotCarryOutIsOneLineAndExitTwo) {
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--headless", "--level-code", "4NMJ-8820-TSH6"},
         "carpool: --level-code: level code: it does not check out"},
        {{"--headless", "--level-code", "not a code"}, "carpool: --level-code: level code: "},
        {{"--headless", "--level-code", "4NMJ-8820-TSH5", "--data-dir",
          (sandbox->path() / "save").string()},
         "plays with a save of its own, not --data-dir"},
    };
    for (const auto& [args, says] : cases) {
        SCOPED_TRACE(says);
        const CommandRun refused = run(CARPOOL_GAME, args);
        EXPECT_EQ(refused.exitCode, 2);
        ASSERT_EQ(lines(refused.err).size(), 1u) << refused.err;
        EXPECT_NE(refused.err.find(says), std::string::npos) << refused.err;
        EXPECT_EQ(refused.out, "");
    }
    EXPECT_FALSE(std::filesystem::exists(sandbox->path() / "save"));
}

}  // namespace
}  // namespace carpool::testing
