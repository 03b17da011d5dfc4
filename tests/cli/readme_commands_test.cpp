// Every command line the README shows in its shell blocks is run, as a reader would run it
// from a clone, and checked against what the README says it does. The game's and the
// tool's commands run here against the real binaries; the build, test and page commands
// are what scripts/test.sh runs itself, listed so a new one cannot slip in unrun.

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "support/sandboxed_command.hpp"

namespace carpool::testing {
namespace {

namespace fs = std::filesystem;

const fs::path kReadme = fs::path(CARPOOL_SOURCE_DIR) / "README.md";

// The command lines of the README's ```sh blocks: continuation lines joined, comments
// and blank lines dropped.
std::vector<std::string> readmeCommands() {
    std::vector<std::string> commands;
    bool inBlock = false;
    std::string pending;
    for (std::string line : lines(readText(kReadme))) {
        if (line.rfind("```", 0) == 0) {
            inBlock = !inBlock && line == "```sh";
            continue;
        }
        if (!inBlock) continue;
        if (const std::size_t hash = line.find("  #"); hash != std::string::npos) line.erase(hash);
        if (line.rfind("#", 0) == 0) continue;
        while (!line.empty() && line.back() == ' ') line.pop_back();
        const bool continued = !line.empty() && line.back() == '\\';
        if (continued) line.pop_back();
        pending += line;
        if (continued) continue;
        if (!pending.empty()) commands.push_back(pending);
        pending.clear();
    }
    return commands;
}

// Splits a command line into words as the shell does for these lines: spaces separate,
// single and double quotes group.
std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    std::string word;
    bool any = false;
    char quote = 0;
    for (char c : line) {
        if (quote) {
            if (c == quote) {
                quote = 0;
            } else {
                word += c;
            }
        } else if (c == '"' || c == '\'') {
            quote = c;
            any = true;
        } else if (c == ' ') {
            if (any || !word.empty()) out.push_back(word);
            word.clear();
            any = false;
        } else {
            word += c;
        }
    }
    if (any || !word.empty()) out.push_back(word);
    return out;
}

struct GameCommand {
    std::string line;  // exactly as the README shows it
    int exitCode;
    // What the README says it prints (searched in stdout, then stderr).
    std::vector<std::string> prints;
    // Files it writes, relative to the folder it runs in.
    std::vector<std::string> writes = {};
};

// The README's commands of the game and the tool, with what the README says of each.
const std::vector<GameCommand>& gameCommands() {
    static const std::vector<GameCommand> commands = {
        {"carpool --headless", 0, {R"(level 1 won in \d+ taps?, coins 10)", R"(taps: )"}},
        {"carpool --headless --levels 3",
         0,
         {R"(level 1 won in \d+ taps?, coins 10)", R"(level 2 won)", R"(level 3 )"}},
        {"carpool --headless --frames 60", 0, {R"(ran 60 frames headless)"}},
        {"carpool --version", 0, {R"(^carpool \d+\.\d+\.\d+ \()"}},
        {R"(carpool-tool play assets/levels/level01.json --taps "0,1 1,1 0,0 1,0")",
         0,
         {R"("outcome": "won")", R"("coins": 10)", R"("result": "departed")"}},
        {R"(carpool-tool play assets/levels/level01.json --taps-at "0:0,1 40:1,1")",
         0,
         {R"("outcome": "playing")", R"("frame": 40)"}},
        {"carpool-tool solve assets/levels/level05.json --level-number 5",
         0,
         {R"("result": "winnable")", R"("solution": \[)", R"("difficulty": \{)"}},
        {"carpool-tool generate --seed 1 --shape heart --colors 3 --difficulty 2 -o made",
         0,
         {R"("band": 2)", R"("code": "[0-9A-Z]{4}(-[0-9A-Z]{1,4})+")"},
         {"made/level.json", "made/level_bottom.png", "made/level_top.png"}},
        {"carpool-tool generate --daily 2027-01-04 -o daily",
         0,
         {R"("band": 3)", R"("code": ")"},
         {"daily/level.json"}},
        {"carpool --headless --level-code 4NMJ-8820-TSH5",
         0,
         {R"(level 1 (won|lost) in \d+ taps)"}},
        {"carpool-tool soak --games 5 --seed 7",
         0,
         {R"("games": 5)", R"("violations": 0)", R"(games/s)"}},
        {"carpool-tool --help", 0, {R"(Exit codes: 0 done)", R"(solve)", R"(soak)"}},
        {R"(carpool --headless --screenshot won.png --taps "0,1 1,1 0,0 1,0" --width 390 --height 844)",
         0,
         {},
         {"won.png"}},
        {"carpool-tool render assets/levels/level01.json -o level01.png",
         0,
         {R"(wrote level01\.png: 720 x 1280 pixels, level 1 as it starts)"},
         {"level01.png"}},
        {"carpool --headless --stats --frames 60",
         0,
         {R"(\{"frame": 1, "triangles": \d+, "drawCalls": \d+, "cpuMs": [0-9.]+\})",
          R"(\{"frame": 60, )"}},
    };
    return commands;
}

// The README's other commands, each with the place that runs it.
const std::vector<std::pair<std::string, std::string>>& commandsRunElsewhere() {
    static const std::vector<std::pair<std::string, std::string>> commands = {
        {"scripts/play.sh", "scripts/test.sh (its play.sh step)"},
        {"scripts/test.sh", "the test command itself (.ci/run calls it)"},
        {"scripts/setup.sh", "scripts/test.sh (its first step)"},
        {"cmake --preset ci-clang && cmake --build --preset ci-clang",
         "scripts/test.sh (build ci-clang)"},
        {"ctest --preset ci-clang -j 8", "scripts/test.sh (test ci-clang, with -j the cores)"},
        {"cmake --preset release && cmake --build --preset release",
         "scripts/test.sh (build release)"},
        {"ctest --preset release -j 8", "scripts/test.sh (test release, with -j the cores)"},
        {"build/release/bin/carpool-bench", "scripts/test.sh (benchmarks, each once)"},
        {"scripts/play-web.sh", "scripts/test.sh (play-web.sh: tests/web/play_web_check.sh)"},
        {"cmake --preset web && cmake --build --preset web", "scripts/test.sh (build web)"},
        {"node --test tests/web/", "scripts/test.sh (test web)"},
        {"CARPOOL_FUZZ_SECONDS=60 scripts/fuzz.sh build/ci-clang",
         "scripts/test.sh (fuzz, for 20 s each)"},
    };
    return commands;
}

TEST(ReadmeCommands, EveryCommandIsRunByATest) {
    std::set<std::string> known;
    for (const GameCommand& c : gameCommands()) known.insert(c.line);
    for (const auto& [line, where] : commandsRunElsewhere()) known.insert(line);
    const std::vector<std::string> shown = readmeCommands();
    ASSERT_FALSE(shown.empty());
    for (const std::string& line : shown)
        EXPECT_TRUE(known.count(line))
            << "README.md shows `" << line
            << "`, which no test runs: add it to tests/cli/readme_commands_test.cpp with what "
               "it must print, or show a command that is run";
    // And nothing is checked here that the README no longer shows.
    const std::set<std::string> shownSet(shown.begin(), shown.end());
    for (const std::string& line : known)
        EXPECT_TRUE(shownSet.count(line)) << "`" << line << "` is no longer in README.md";
}

class ReadmeCommand : public SandboxedCommand {};

TEST_F(ReadmeCommand, DoesWhatTheReadmeSays) {
    // A clone's folder as a reader has it: the commands name assets/ relative to it.
    const fs::path clone = sandbox->path() / "clone";
    fs::create_directories(clone);
    fs::create_directory_symlink(fs::path(CARPOOL_SOURCE_DIR) / "assets", clone / "assets");
    for (const GameCommand& c : gameCommands()) {
        SCOPED_TRACE(c.line);
        std::vector<std::string> args = words(c.line);
        const std::string binary = args.front() == "carpool" ? CARPOOL_GAME : CARPOOL_TOOL;
        args.erase(args.begin());
        const CommandRun run = this->run(binary, args, "", "tmp", clone);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        for (const std::string& pattern : c.prints) {
            const std::regex expected(pattern);
            EXPECT_TRUE(std::regex_search(run.out, expected) ||
                        std::regex_search(run.err, expected))
                << "expected /" << pattern << "/ in:\n"
                << run.out << run.err;
        }
        for (const std::string& file : c.writes) {
            EXPECT_TRUE(fs::is_regular_file(clone / file)) << file;
        }
    }
}

}  // namespace
}  // namespace carpool::testing
