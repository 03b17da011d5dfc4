// The real `carpool-tool play` binary, run in fresh folders: its JSON, its refusals (exit
// 2 with one line), and where it keeps the save file.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/level_asset_file.hpp"
#include "play/temporary_folder.hpp"
#include "shell/save_file.hpp"
#include "support/board_layout.hpp"

namespace carpool::play {
namespace {

namespace fs = std::filesystem;

std::string quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// One run of the tool in a sandbox: its own temporary, home and per-user data folders,
// so what it leaves behind can be seen.
class PlayTool : public ::testing::Test {
  protected:
    void SetUp() override {
        std::optional<TemporaryFolder> made = TemporaryFolder::create("play-tool");
        ASSERT_TRUE(made);
        sandbox = std::move(made);
        for (const char* name : {"tmp", "home", "xdg", "out", "levels"})
            fs::create_directories(sandbox->path() / name);
        // Two cars on the exit row, an empty row behind them.
        const testing::BoardLayout layout{{"R.B", "..."}, {}, {"RRR", "BBB"}};
        levelFile = (sandbox->path() / "levels" / "two_cars.json").string();
        ASSERT_EQ(writeLevelAsset(levelFile, *testing::levelFromLayout(layout)), "");
    }

    struct Run {
        int exitCode = -1;
        std::string out;
        std::string err;
    };

    Run play(const std::vector<std::string>& args, const std::string& tmp = "tmp") {
        const fs::path& box = sandbox->path();
        std::string command = "env TMPDIR=" + quoted((box / tmp).string()) +
                              " HOME=" + quoted((box / "home").string()) +
                              " XDG_DATA_HOME=" + quoted((box / "xdg").string()) + " " +
                              quoted(CARPOOL_TOOL) + " play";
        for (const std::string& a : args) command += " " + quoted(a);
        command += " >" + quoted((box / "out" / "stdout").string()) + " 2>" +
                   quoted((box / "out" / "stderr").string());
        Run run;
        const int status = std::system(command.c_str());
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.out = readText(box / "out" / "stdout");
        run.err = readText(box / "out" / "stderr");
        return run;
    }

    bool emptyFolder(const char* name) const { return fs::is_empty(sandbox->path() / name); }

    std::optional<TemporaryFolder> sandbox;
    std::string levelFile;
};

TEST_F(PlayTool, PrintsTheRunAsJsonAndLeavesNoFolderBehind) {
    const Run run = play({levelFile, "--taps", "0,1 1,0", "--max-seconds", "20"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const nlohmann::ordered_json report = nlohmann::ordered_json::parse(run.out);
    std::vector<std::string> keys;
    for (const auto& item : report.items()) keys.push_back(item.key());
    EXPECT_EQ(keys,
              (std::vector<std::string>{"outcome", "coins", "level", "taps", "seconds", "log"}));
    ASSERT_EQ(report["taps"].size(), 2u);
    EXPECT_EQ(report["taps"][0]["result"], "departed");
    EXPECT_EQ(report["taps"][1]["result"], "nothing");
    EXPECT_EQ(report["taps"][1]["x"], 1);
    EXPECT_EQ(report["taps"][1]["y"], 0);
    EXPECT_GT(report["seconds"].get<double>(), 0.0);
    bool started = false;
    for (const auto& line : report["log"])
        started = started || line == "[info] Kivo: level 1 started";
    EXPECT_TRUE(started);
    // The save file lived in a temporary folder, gone now; no player folder was made.
    EXPECT_TRUE(emptyFolder("tmp"));
    EXPECT_TRUE(emptyFolder("home"));
    EXPECT_TRUE(emptyFolder("xdg"));
}

TEST_F(PlayTool, ADataFolderKeepsTheSaveFromTheGivenLevelNumber) {
    const fs::path data = sandbox->path() / "data";
    const Run run = play({levelFile, "--taps", "0,1", "--data-dir", data.string(), "--level-number",
                          "4", "--max-seconds", "5"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const nlohmann::json report = nlohmann::json::parse(run.out);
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
    const std::string notALevel = (sandbox->path() / "levels" / "list.json").string();
    std::ofstream(notALevel) << "[\"two_cars.json\"]\n";
    struct Case {
        std::vector<std::string> args;
        std::string message;  // the start of the line
    };
    const std::vector<Case> cases = {
        {{one}, "play: give the taps with either --taps or --taps-at"},
        {{one, "--taps", "1,1", "--taps-at", "0:1,1"}, "play: give the taps with either"},
        {{one, "--taps-at", "0:1,1", "--gap", "1"}, "play: --gap applies to --taps only"},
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
        const Run run = play(c.args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out, "");
        const std::vector<std::string> err = lines(run.err);
        ASSERT_EQ(err.size(), 1u) << run.err;
        EXPECT_EQ(err[0].rfind(c.message, 0), 0u) << err[0];
    }
    EXPECT_TRUE(emptyFolder("tmp"));
}

TEST_F(PlayTool, NoTemporaryFolderNoRun) {
    const Run run = play({levelFile, "--taps", "0,1"}, "no such folder");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(lines(run.err),
              (std::vector<std::string>{levelFile +
                                        ": cannot make a temporary folder for the save file"}));
}

}  // namespace
}  // namespace carpool::play
