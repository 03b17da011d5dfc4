// The real `carpool-tool solve` binary: its JSON, the shipped levels proven winnable with
// solutions that `carpool-tool play` replays to a win at the same level number, the level
// number opening slots, the state limit giving "unknown" (never "unwinnable"), its
// refusals (one line, exit 2), and `play --hint`.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/level_asset_file.hpp"
#include "content/game_scene_board.hpp"
#include "platform/core/resources.hpp"
#include "support/board_layout.hpp"
#include "support/sandboxed_command.hpp"

namespace carpool::testing {
namespace {

namespace fs = std::filesystem;

class SolveTool : public SandboxedCommand {
  protected:
    void SetUp() override {
        SandboxedCommand::SetUp();
        fs::create_directories(sandbox->path() / "levels");
    }

    std::string write(const std::string& name, const BoardLayout& layout) {
        const std::string file = (sandbox->path() / "levels" / name).string();
        EXPECT_EQ(writeLevelAsset(file, *levelFromLayout(layout)), "");
        return file;
    }

    CommandRun tool(const std::string& command, std::vector<std::string> args) {
        args.insert(args.begin(), command);
        return run(CARPOOL_TOOL, args);
    }

    // The answer; the exit code says whether the level is proven winnable (0) or not (1).
    nlohmann::ordered_json solve(const std::vector<std::string>& args) {
        const CommandRun run = tool("solve", args);
        EXPECT_EQ(run.err, "");
        nlohmann::ordered_json answer = nlohmann::ordered_json::parse(run.out);
        EXPECT_EQ(run.exitCode, answer["result"] == "winnable" ? 0 : 1) << answer["result"];
        return answer;
    }
};

std::string tapsOf(const nlohmann::ordered_json& solution) {
    std::string taps;
    for (const auto& tap : solution)
        taps += (taps.empty() ? "" : " ") + std::to_string(tap[0].get<int>()) + "," +
                std::to_string(tap[1].get<int>());
    return taps;
}

std::vector<std::string> keysOf(const nlohmann::ordered_json& object) {
    std::vector<std::string> keys;
    for (const auto& item : object.items()) keys.push_back(item.key());
    return keys;
}

// Every shipped level is proven and replayed through the game itself in
// tests/scenario/shipped_levels_won_test.cpp; here the two tools do it for the teaching
// levels, whose whole game the solver measures, and for the last level, where it stops at
// the state limit with a win in hand.
TEST_F(SolveTool, ShippedLevelsAreWinnableAndTheirSolutionsReplayToAWin) {
    const fs::path levels = platform::assets::root() / "levels";
    const std::vector<fs::path> files = readLevelList(levels / "levels.json").files;
    ASSERT_GE(files.size(), 3u);
    for (const std::size_t i : {std::size_t{0}, std::size_t{1}, files.size() - 1}) {
        const std::string number = std::to_string(i + 1);
        const bool teaching = i < 2;
        SCOPED_TRACE(files[i].string());
        const nlohmann::ordered_json answer =
            solve({files[i].string(), "--level-number", number, "--max-states", "20000"});
        ASSERT_EQ(answer["result"], "winnable");
        EXPECT_EQ(answer["difficulty"]["complete"].get<bool>(), teaching);
        EXPECT_EQ(answer["difficulty"]["solutionTaps"], answer["solution"].size());

        const CommandRun replay = tool("play", {files[i].string(), "--level-number", number,
                                                "--taps", tapsOf(answer["solution"])});
        ASSERT_EQ(replay.exitCode, 0) << replay.err;
        const nlohmann::json played = nlohmann::json::parse(replay.out);
        EXPECT_EQ(played["outcome"], "won");
        ASSERT_EQ(played["taps"].size(), answer["solution"].size());
        for (const auto& tap : played["taps"]) EXPECT_EQ(tap["result"], "departed") << tap.dump();
    }
}

// Four cars in one file, the last out first; their passengers come the other way round,
// so every car must wait in a slot of its own. The fourth slot opens at level 20.
BoardLayout fourWaitingCars() {
    return layoutOf({"R", "B", "Y", "L"}, {"LLLYYYBBBRRR"});
}

TEST_F(SolveTool, PrintsItsAnswerAsJsonAtTheGivenLevelNumber) {
    const std::string file = write("four.json", fourWaitingCars());
    const nlohmann::ordered_json atOne = solve({file});
    EXPECT_EQ(keysOf(atOne),
              (std::vector<std::string>{"result", "solution", "states", "stoppedBy",
                                        "peakMegabytes", "seconds", "difficulty"}));
    EXPECT_EQ(keysOf(atOne["difficulty"]),
              (std::vector<std::string>{"complete", "solutionTaps", "firstTaps", "losingFirstTaps",
                                        "losingFirstTapShare", "deadEndShare", "randomWinChance",
                                        "randomPlayer", "greedyPlayer", "band"}));
    EXPECT_TRUE(atOne["stoppedBy"].is_null());
    EXPECT_GT(atOne["peakMegabytes"].get<double>(), 0.0);
    // Searched whole: no estimate, and no band for a level that cannot be won.
    EXPECT_TRUE(atOne["difficulty"]["randomPlayer"].is_null());
    EXPECT_TRUE(atOne["difficulty"]["band"].is_null());
    // Three open slots at level 1: the fourth car finds none.
    EXPECT_EQ(atOne["result"], "unwinnable");
    EXPECT_EQ(atOne["solution"], nlohmann::ordered_json::array());
    EXPECT_EQ(atOne["states"], 4);  // the start and one state per car sent off
    EXPECT_GE(atOne["seconds"].get<double>(), 0.0);
    EXPECT_EQ(atOne["difficulty"]["losingFirstTapShare"], 1.0);
    EXPECT_EQ(atOne["difficulty"]["randomWinChance"], 0.0);

    const nlohmann::ordered_json atFour = solve({file, "--level-number", "20"});
    EXPECT_EQ(atFour["result"], "winnable");
    EXPECT_EQ(atFour["solution"],
              nlohmann::ordered_json::parse("[[0, 3], [0, 2], [0, 1], [0, 0]]"));
    EXPECT_EQ(atFour["difficulty"]["randomWinChance"], 1.0);
    EXPECT_EQ(atFour["difficulty"]["band"], 1);
}

TEST_F(SolveTool, TheLimitGivesUnknownNeverUnwinnable) {
    const std::string file = write("four.json", fourWaitingCars());
    const nlohmann::ordered_json answer = solve({file, "--max-states", "3"});
    EXPECT_EQ(answer["result"], "unknown");
    EXPECT_EQ(answer["solution"], nlohmann::ordered_json::array());
    EXPECT_EQ(answer["states"], 3);
    EXPECT_EQ(answer["stoppedBy"], "states");
    EXPECT_FALSE(answer["difficulty"]["complete"].get<bool>());
    EXPECT_TRUE(answer["difficulty"]["deadEndShare"].is_null());
    // Estimated instead: no random or greedy game is won at level 1.
    for (const char* player : {"randomPlayer", "greedyPlayer"}) {
        EXPECT_EQ(answer["difficulty"][player]["games"], 1000);
        EXPECT_EQ(answer["difficulty"][player]["winShare"], 0.0);
        EXPECT_EQ(answer["difficulty"][player]["error"], 0.003);
    }
    EXPECT_TRUE(answer["difficulty"]["band"].is_null());
}

// The last shipped level has far more states than the least memory allowed can hold.
TEST_F(SolveTool, TheMemoryCapGivesUnknownWithTheFiguresReached) {
    const fs::path levels = platform::assets::root() / "levels";
    const std::vector<fs::path> files = readLevelList(levels / "levels.json").files;
    const std::string last = files.back().string();
    const std::string number = std::to_string(files.size());
    const nlohmann::ordered_json answer = solve(
        {last, "--level-number", number, "--max-states", "50000000", "--max-memory", "8"});
    // A win is found long before the cap, so the verdict holds; the rest is estimated.
    EXPECT_EQ(answer["result"], "winnable");
    EXPECT_EQ(answer["stoppedBy"], "memory");
    EXPECT_GT(answer["states"].get<int>(), 1000);
    EXPECT_LE(answer["peakMegabytes"].get<double>(), 8.0);
    EXPECT_FALSE(answer["difficulty"]["complete"].get<bool>());
    EXPECT_EQ(answer["difficulty"]["randomPlayer"]["games"], 1000);
    EXPECT_EQ(answer["difficulty"]["band"], 10);
}

TEST_F(SolveTool, SeveralLevelsPrintOneLineEachInTheOrderGiven) {
    const std::string four = write("four.json", fourWaitingCars());
    const std::string two = write("two.json", layoutOf({"RB"}, {"BBBRRR"}, {1}));
    // The second copy of `four` is played at level 21, with a fourth slot open.
    const CommandRun run =
        tool("solve", {four, two, four, "--level-number", "19", "-j", "2"});
    // One of them is not winnable.
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_EQ(run.err, "");
    const std::vector<std::string> out = lines(run.out);
    ASSERT_EQ(out.size(), 3u) << run.out;
    const std::vector<std::pair<std::string, std::string>> expected = {
        {four, "unwinnable"}, {two, "winnable"}, {four, "winnable"}};
    for (std::size_t i = 0; i < out.size(); ++i) {
        const nlohmann::ordered_json line = nlohmann::ordered_json::parse(out[i]);
        EXPECT_EQ(line["file"], expected[i].first);
        EXPECT_EQ(line["levelNumber"], 19 + static_cast<int>(i));
        EXPECT_EQ(line["result"], expected[i].second);
    }

    EXPECT_EQ(tool("solve", {two, four, "--level-number", "20"}).exitCode, 0) << "both won";
    // A level that cannot be read is one line and exit 2; the others are still solved.
    const std::string missing = (sandbox->path() / "levels" / "missing.json").string();
    const CommandRun partly = tool("solve", {four, missing, two});
    EXPECT_EQ(partly.exitCode, 2);
    EXPECT_EQ(lines(partly.out).size(), 2u) << partly.out;
    const std::vector<std::string> err = lines(partly.err);
    ASSERT_EQ(err.size(), 1u) << partly.err;
    EXPECT_EQ(err[0].rfind(missing + ": ", 0), 0u) << err[0];
}

// A request that cannot be carried out exits 2; a level the game refuses is a level that
// is not winnable, exit 1. Either way one line says why.
TEST_F(SolveTool, RefusesWithOneLine) {
    const std::string one = write("four.json", fourWaitingCars());
    BoardLayout holeOut = fourWaitingCars();
    holeOut.rows[0] = " ";
    const std::string refused = write("hole.json", holeOut);
    const std::string missing = (sandbox->path() / "levels" / "missing.json").string();
    const std::string notALevel = (sandbox->path() / "levels" / "list.json").string();
    std::ofstream(notALevel) << "[\"four.json\"]\n";
    struct Case {
        std::vector<std::string> args;
        std::string message;  // the start of the line
        int exitCode = 2;
    };
    const std::vector<Case> cases = {
        {{}, "solve: LEVEL.json is required"},
        {{one, "--level-number", "0"}, "solve: --level-number: "},
        {{one, "--level-number", "two"}, "solve: --level-number: "},
        {{one, "--max-states", "0"}, "solve: --max-states: "},
        {{one, "--max-states", "-1"}, "solve: --max-states: -1 is not a whole number from 1 to "},
        {{one, "--max-states", "1000000000000"}, "solve: --max-states: "},
        {{one, "--max-memory", "7"}, "solve: --max-memory: "},
        {{one, "--max-memory", "lots"}, "solve: --max-memory: "},
        {{one, "-j", "0"}, "solve: --jobs: "},
        {{one, "--colour", "red"}, "solve: The following argument"},
        {{missing}, missing + ": "},
        {{notALevel}, notALevel + ": "},
        {{refused},
         refused + ": the game refuses this level: 1 problem: field_bottom: exit-row",
         1},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string& a : c.args) shown += a + " ";
        SCOPED_TRACE(shown);
        const CommandRun run = tool("solve", c.args);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_EQ(run.out, "");
        const std::vector<std::string> err = lines(run.err);
        ASSERT_EQ(err.size(), 1u) << run.err;
        EXPECT_EQ(err[0].rfind(c.message, 0), 0u) << err[0];
    }
}

TEST_F(SolveTool, PlayPrintsTheHintAfterTheTaps) {
    const std::string file = write("four.json", fourWaitingCars());
    struct Case {
        std::string taps;
        std::string level;
        std::string hint;
    };
    const std::vector<Case> cases = {
        {"", "20", R"({"result": "tap", "x": 0, "y": 3})"},
        {"0,3 0,2", "20", R"({"result": "tap", "x": 0, "y": 1})"},
        {"0,3 0,2", "1", R"({"result": "cannot win"})"},
        {"0,3 0,2 0,1 0,0", "20", R"({"result": "over"})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.taps + " at level " + c.level);
        const CommandRun run = tool("play", {file, "--level-number", c.level, "--taps", c.taps,
                                             "--hint", "--max-seconds", "30"});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const nlohmann::ordered_json report = nlohmann::ordered_json::parse(run.out);
        EXPECT_EQ(keysOf(report).back(), "hint");
        EXPECT_EQ(report["hint"], nlohmann::ordered_json::parse(c.hint));
    }
}

}  // namespace
}  // namespace carpool::testing
