// The real `carpool-tool play` binary, run in fresh folders: its JSON, its refusals (exit
// 2 with one line), and where it keeps the save file.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/level_asset_file.hpp"
#include "shell/save_file.hpp"
#include "support/board_layout.hpp"
#include "support/sandboxed_command.hpp"

namespace carpool::play {
namespace {

namespace fs = std::filesystem;

using testing::CommandRun;
using testing::lines;

// One run of the tool in a sandbox (see sandboxed_command.hpp), on a level of its own.
class PlayTool : public testing::SandboxedCommand {
  protected:
    // The base class sets up the sandbox, so its SetUp has to run before the first use of
    // sandbox->path().
    void SetUp() override {
        SandboxedCommand::SetUp();
        fs::create_directories(sandbox->path() / "levels");
        // Two cars on the exit row, an empty row behind them.
        const testing::BoardLayout layout{{"R.B", "..."}, {}, {"RRR", "BBB"}};
        levelFile = (sandbox->path() / "levels" / "two_cars.json").string();
        // writeLevelAsset returns an empty string on success and the problem otherwise. A fatal
        // failure here in SetUp keeps the test body from running without its level.
        ASSERT_EQ(writeLevelAsset(levelFile, *testing::levelFromLayout(layout)), "");
    }

    // Puts the play subcommand in front of args and runs the tool. tmp names the temporary folder
    // the run is given; a test passes another name to see what happens when that folder is
    // missing.
    CommandRun play(const std::vector<std::string>& args, const std::string& tmp = "tmp") {
        std::vector<std::string> all{"play"};
        all.insert(all.end(), args.begin(), args.end());
        return run(CARPOOL_TOOL, all, "", tmp);
    }

    std::string levelFile;
};

// The layout's first text row is y = 1 and its second is y = 0. So tap 0,1 meets the R car, which
// departs, and tap 1,0 meets an empty cell and does nothing.
TEST_F(PlayTool, PrintsTheRunAsJsonAndLeavesNoFolderBehind) {
    const CommandRun run = play({levelFile, "--taps", "0,1 1,0", "--max-seconds", "20"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // ordered_json keeps the keys as printed, so the comparison below also fixes their order;
    // plain json would sort them by name.
    const nlohmann::ordered_json report = nlohmann::ordered_json::parse(run.out);
    std::vector<std::string> keys;
    for (const auto& item : report.items()) keys.push_back(item.key());
    EXPECT_EQ(keys,
              (std::vector<std::string>{"outcome", "coins", "level", "taps", "seconds", "log"}));
    // Fatal, because the lines below index both taps.
    ASSERT_EQ(report["taps"].size(), 2u);
    EXPECT_EQ(report["taps"][0]["result"], "departed");
    EXPECT_EQ(report["taps"][1]["result"], "nothing");
    EXPECT_EQ(report["taps"][1]["x"], 1);
    EXPECT_EQ(report["taps"][1]["y"], 0);
    EXPECT_GT(report["seconds"].get<double>(), 0.0);
    bool started = false;
    // The run gives no --level-number, so the level starts as number 1.
    for (const auto& line : report["log"])
        started = started || line == "[info] Kivo: level 1 started";
    EXPECT_TRUE(started);
    // The save file lived in a temporary folder, gone now; no player folder was made.
    EXPECT_TRUE(emptyFolder("tmp"));
    EXPECT_TRUE(emptyFolder("home"));
    EXPECT_TRUE(emptyFolder("xdg"));
}

// The option counts levels from 1 while the report and the save count from 0: --level-number 4
// gives level 3 in both.
TEST_F(PlayTool, ADataFolderKeepsTheSaveFromTheGivenLevelNumber) {
    const fs::path data = sandbox->path() / "data";
    const CommandRun run = play({levelFile, "--taps", "0,1", "--data-dir", data.string(),
                                 "--level-number", "4", "--max-seconds", "5"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const nlohmann::json report = nlohmann::json::parse(run.out);
    // One tap sends off only the R car. B stays on the board, so the level is still being played
    // when the 5 second limit stops it, and the seconds come out as exactly 5.
    EXPECT_EQ(report["outcome"], "playing");
    EXPECT_EQ(report["level"], 3);
    EXPECT_EQ(report["seconds"], 5.0);
    EXPECT_EQ(loadSaveFile(data / "save.data").level, 3);
    EXPECT_TRUE(emptyFolder("tmp"));
    EXPECT_TRUE(emptyFolder("xdg"));
}

TEST_F(PlayTool, RefusesWithOneLineAndExitCode2) {
    const std::string one = levelFile;
    const std::string missing = (sandbox->path() / "levels" / "missing.json").string();
    // This file exists and is valid JSON, but it holds a list of names where a level is expected.
    const std::string notALevel = (sandbox->path() / "levels" / "list.json").string();
    std::ofstream(notALevel) << "[\"two_cars.json\"]\n";
    struct Case {
        std::vector<std::string> args;
        std::string message;  // the start of the line
    };
    // Mistakes in the options start with "play: ", problems with the level or its file start with
    // the file's path. Two limits worked out: frames 3 and 4 are only 1 apart, under the minimum
    // of 2, and x = 3 is outside a grid 3 wide, whose columns are 0 to 2.
    const std::vector<Case> cases = {
        {{one}, "play: give the taps with one of --taps, --taps-at or --touches"},
        {{one, "--taps", "1,1", "--taps-at", "0:1,1"}, "play: give the taps with one of"},
        {{one, "--taps", "1,1", "--touches", "5,5"}, "play: give the taps with one of"},
        {{one, "--taps-at", "0:1,1", "--gap", "1"}, "play: --gap applies to --taps and --touches"},
        {{one, "--taps", "1;1"}, "play: tap 1 \"1;1\" is not x,y"},
        {{one, "--taps-at", "3:1,1 4:1,1"}, "play: tap 2 comes less than 2 frames"},
        {{one, "--taps", "1,1", "--gap", "-1"}, "play: --gap: "},
        {{one, "--taps", "1,1", "--level-number", "0"}, "play: --level-number: "},
        {{one, "--taps", "1,1", "--max-seconds", "0"}, "play: --max-seconds: "},
        {{one, "--taps", "1,1", "--max-seconds", "lots"}, "play: --max-seconds: "},
        {{one, "--taps", "1,1", "--colour", "red"}, "play: The following argument"},
        {{"--taps", "1,1"}, "play: LEVEL.json is required"},
        {{one, "--taps", "0,1 3,1"}, one + ": tap 2 (3,1) is outside the 3 x 2 grid"},
        {{missing, "--taps", "1,1"}, missing + ": "},
        {{notALevel, "--taps", "1,1"}, notALevel + ": "},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string& a : c.args) shown += a + " ";
        SCOPED_TRACE(shown);
        const CommandRun run = play(c.args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out, "");
        const std::vector<std::string> err = lines(run.err);
        // Fatal, since err[0] is read next; it also ends the test, leaving the later cases unrun.
        ASSERT_EQ(err.size(), 1u) << run.err;
        // rfind with position 0 can match only at the start of the line, so this is a prefix
        // check.
        EXPECT_EQ(err[0].rfind(c.message, 0), 0u) << err[0];
    }
    EXPECT_TRUE(emptyFolder("tmp"));
}

// Without --data-dir the save needs a temporary folder, so a run that cannot make one is refused
// before it prints any report.
TEST_F(PlayTool, NoTemporaryFolderNoRun) {
    const CommandRun run = play({levelFile, "--taps", "0,1"}, "no such folder");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(lines(run.err),
              (std::vector<std::string>{levelFile +
                                        ": cannot make a temporary folder for the save file"}));
}

}  // namespace
}  // namespace carpool::play
