// One exit-code rule for both programs and every command: 0 done, 1 what was checked
// failed, 2 the request could not be carried out (then exactly one line on stderr). Run
// against the real binaries, as a table.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "board/level_asset_file.hpp"
#include "support/board_layout.hpp"
#include "support/sandboxed_command.hpp"

namespace carpool::testing {
namespace {

namespace fs = std::filesystem;

// Runs the built game and level tool as child processes and holds each to the exit-code rule. The
// fixture first fills a levels folder in the sandbox with a playable level, one with a hole,
// broken JSON and a fake image. The table test then runs its cases in order against those files,
// comparing exit codes and, for code 2 alone, requiring a single stderr line that starts with the
// given text. Because the cases share one sandbox, what one command writes is still there for the
// next. A last test looks for the rule in the help text.
struct ExitCase {
    const char* program;  // "carpool" or "carpool-tool"
    std::vector<std::string> args;
    int exitCode;
    // For code 2, the start of the one line on stderr (after the command's name).
    std::string says = "";
};

// GoogleTest builds a new fixture and calls SetUp for each TEST_F, so the help test gets these
// files too, though it reads none of them.
class ExitCodes : public SandboxedCommand {
  protected:
    void SetUp() override {
        SandboxedCommand::SetUp();
        // The folder has to exist before the writes below, since an ofstream does not create
        // missing directories.
        fs::create_directories(dir());
        // Four cars whose passengers come last-out-first: each needs a slot of its own,
        // so the level is lost at level 1 (three slots) and won at level 20 (four).
        write("four.json", layoutOf({"R", "B", "Y", "L"}, {"LLLYYYBBBRRR"}));
        // The first row is the top one, so the space replaces the R car at (0,3), on the exit row,
        // while the three R passengers stay in the queue. The file can still be written; validate,
        // inspect and solve are what answer 1 for it.
        BoardLayout hole = layoutOf({"R", "B", "Y", "L"}, {"LLLYYYBBBRRR"});
        hole.rows[0] = " ";
        write("hole.json", hole);
        // The object is never closed, so the file exists but does not parse. That is a failed
        // check (1), whereas a path that does not exist is a request that cannot be carried out
        // (2).
        writeText(dir() / "not-json.json", "{\"design\": 1");
        writeText(dir() / "image.png", "not an image");
    }

    fs::path dir() const { return sandbox->path() / "levels"; }
    std::string at(const std::string& name) const { return (dir() / name).string(); }

    // Returns void because ASSERT_EQ needs that. The layout must be one that levelFromLayout can
    // convert, as its result is dereferenced at once.
    void write(const std::string& name, const BoardLayout& layout) {
        ASSERT_EQ(writeLevelAsset(dir() / name, *levelFromLayout(layout)), "");
    }

    static void writeText(const fs::path& file, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // program is started.
        std::ofstream(file, std::ios::binary) << text;
    }
};

TEST_F(ExitCodes, OneRuleForEveryCommandOfBothPrograms) {
    const std::string four = at("four.json");
    const std::string hole = at("hole.json");
    // Nothing creates this path. It serves as an absent level file and also as an absent parent
    // folder, which makes the audio logs below it unwritable.
    const std::string missing = at("missing.json");
    const std::string out = (sandbox->path() / "out").string();
    // Neighbouring rows differ in one argument to mark the borders between codes: solving
    // four.json gives 0 at level 20, 1 without a level number, 1 when limited to 3 states, and 2
    // for a limit of -1.
    const std::vector<ExitCase> cases = {
        // The game.
        {"carpool", {"--help"}, 0},
        {"carpool", {"--headless", "--frames", "60"}, 0},
        {"carpool", {"--bogus"}, 2, "carpool: The following argument was not expected"},
        {"carpool", {"--headless", "--frames", "-1"}, 2, "carpool: --frames: -1 is not a whole"},
        {"carpool", {"--headless", "--levels", "0"}, 2, "carpool: --levels: 0 is not a whole"},
        {"carpool",
         {"--headless", "--screenshot", out + "/a.png", "--width", "8"},
         2,
         "carpool: no screenshot: a picture of 8 x 1280 pixels"},
        {"carpool",
         {"--headless", "--audio-log", missing + "/sounds.jsonl"},
         2,
         "carpool: cannot write the audio log " + missing + "/sounds.jsonl"},
        {"carpool",
         {"--audio-log", out + "/sounds.jsonl"},
         2,
         "carpool: --audio-log requires --headless"},
        // The tool, command by command.
        {"carpool-tool", {"--help"}, 0},
        {"carpool-tool", {}, 2, "carpool-tool: A subcommand is required"},
        {"carpool-tool", {"fly"}, 2, "carpool-tool: fly is not a command (--help lists them)"},
        {"carpool-tool", {"validate", four}, 0},
        {"carpool-tool", {"validate", hole}, 1},
        {"carpool-tool", {"validate", at("not-json.json")}, 1},
        {"carpool-tool", {"validate", missing}, 2, missing + ": does not exist"},
        {"carpool-tool",
         {"validate", four, "--slots", "-1"},
         2,
         "validate: --slots: -1 is not a whole number from 0 to 16"},
        {"carpool-tool", {"decode", missing}, 2, missing + ": does not exist"},
        {"carpool-tool",
         {"new", at("new.json"), "--bottom", at("image.png"), "--top", at("image.png")},
         2,
         at("image.png") + ": not a PNG image"},
        {"carpool-tool",
         {"new", four, "--bottom", at("image.png"), "--top", at("image.png")},
         2,
         four + ": already exists"},
        {"carpool-tool", {"inspect", four}, 0},
        {"carpool-tool", {"inspect", hole}, 1},
        {"carpool-tool", {"inspect", missing}, 2, missing + ": does not exist"},
        // A level lost is a level played.
        {"carpool-tool", {"play", four, "--taps", "0,3 0,2 0,1 0,0"}, 0},
        {"carpool-tool", {"play", four, "--taps", "5,5"}, 2, four + ": tap 1 (5,5) is outside"},
        {"carpool-tool",
         {"play", four, "--taps", "0,3", "--audio-log", missing + "/s.jsonl"},
         2,
         four + ": cannot write the audio log"},
        {"carpool-tool",
         {"play", four, "--taps", "0,3", "--max-seconds", "0"},
         2,
         "play: --max-seconds: 0 is not a number of seconds above 0"},
        {"carpool-tool", {"solve", four, "--level-number", "20"}, 0},
        {"carpool-tool", {"solve", four}, 1},
        {"carpool-tool", {"solve", four, "--level-number", "20", "--max-states", "3"}, 1},
        {"carpool-tool", {"solve", hole}, 1},
        {"carpool-tool", {"solve", missing}, 2, missing + ": does not exist"},
        {"carpool-tool",
         {"solve", four, "--max-states", "-1"},
         2,
         "solve: --max-states: -1 is not a whole number from 1 to 50000000"},
        {"carpool-tool", {"soak", "--games", "1", "--levels", "shipped"}, 0},
        {"carpool-tool", {"soak", "--games", "-1"}, 2, "soak: --games: -1 is not a whole number"},
        {"carpool-tool", {"soak", "--levels", missing}, 2, "soak: "},
        {"carpool-tool",
         {"generate", "--seed", "1", "--size", "3x3", "--colors", "2", "-o", out + "/gen"},
         0},
        {"carpool-tool",
         {"generate", "--seed", "1", "--size", "3x3", "--colors", "1", "--difficulty", "10",
          "--max-attempts", "2", "-o", out + "/none"},
         1},
        {"carpool-tool",
         {"generate", "--seed", "1", "--size", "3x3", "--colors", "2", "--slots", "0", "-o",
          out + "/none"},
         2,
         "generate: --slots: 0 is not a whole number from 1 to 16"},
    };
    for (const ExitCase& c : cases) {
        // The whole command line goes into the trace, so a failure inside the loop shows which row
        // it belongs to.
        std::string shown = c.program;
        for (const std::string& a : c.args) shown += " " + a;
        SCOPED_TRACE(shown);
        // Wrapped in a std::string so that == compares the text; on two const char* it would
        // compare addresses.
        const std::string binary =
            std::string(c.program) == "carpool" ? CARPOOL_GAME : CARPOOL_TOOL;
        // The local variable hides the method of the same name from its own declaration on, hence
        // this->run.
        const CommandRun run = this->run(binary, c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        if (c.exitCode == 2) {
            const std::vector<std::string> said = lines(run.err);
            // An ASSERT, because said[0] is read next and must exist. If it fails, the test ends
            // here and the remaining rows are not run.
            ASSERT_EQ(said.size(), 1u) << run.err;
            // rfind from position 0 can match only at the start, which makes this a prefix test:
            // "soak: " accepts any line beginning that way, and an empty says accepts every line.
            EXPECT_EQ(said[0].rfind(c.says, 0), 0u) << said[0];
        }
    }
}

// Both programs' --help states the rule.
TEST_F(ExitCodes, HelpStatesTheRule) {
    for (const char* binary : {CARPOOL_GAME, CARPOOL_TOOL}) {
        const CommandRun run = this->run(binary, {"--help"});
        // Help is looked for on stdout. Only the wording for codes 0 and 2 is matched, so the text
        // for code 1 can change without failing here.
        EXPECT_NE(run.out.find("Exit codes: 0 done"), std::string::npos) << binary << run.out;
        EXPECT_NE(run.out.find("2 the request could not be carried out"), std::string::npos)
            << binary;
    }
}

}  // namespace
}  // namespace carpool::testing
