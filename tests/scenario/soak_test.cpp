// Soak games through the real game on every run: ninety-six games with random
// taps and presses keep every rule (in two parts, which run side by side; the
// optimised build's long soak plays thousands), a seed plays the same games
// again, a game's printed replay plays it again through the play command, and
// the command line reads its options and prints its summary.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/level_asset_file.hpp"
#include "platform/core/log.hpp"
#include "platform/core/resources.hpp"
#include "play/play_level.hpp"
#include "play/soak_parts.hpp"
#include "play/soak_run.hpp"
#include "play/tap_list.hpp"
#include "play/temporary_folder.hpp"
#include "support/sandboxed_command.hpp"
#include "support/temp_folder.hpp"

namespace carpool::play {
namespace {

struct Played {
    SoakSummary summary;
    std::vector<SoakGame> games;
    // Each game's level as its file held it while the game was played (a random
    // level's file goes with the run).
    std::vector<LevelAssetResult> files;
};

Played soak(int games, std::uint64_t seed, SoakLevels levels = SoakLevels::Mix, int firstGame = 0) {
    SoakOptions options;
    options.games = games;
    options.firstGame = firstGame;
    options.seed = seed;
    options.levels = levels;
    static const std::optional<TemporaryFolder> kept = TemporaryFolder::create("soak-kept");
    if (kept) options.keepDir = kept->path();
    Played played;
    // Thousands of lines: the failures print what matters.
    platform::log::setStderrEnabled(false);
    played.summary = runSoak(options, [&](const SoakGame& game) {
        played.games.push_back(game);
        played.files.push_back(readLevelAsset(game.level.file));
    });
    platform::log::setStderrEnabled(true);
    return played;
}

// What a failure shows: the summary with each game's replay, and the random
// levels' assets, which go with the test's temporary folder.
std::string explain(const SoakSummary& summary) {
    std::string out = soakSummaryJson(summary).dump(2);
    for (const std::vector<SoakGame>* list : {&summary.violations, &summary.stuckGames})
        for (const SoakGame& game : *list)
            if (game.level.name == "random")
                out +=
                    "\n" + game.level.file.string() + ":\n" + levelAssetToJson(*game.level.level);
    return out;
}

class SoakPart : public ::testing::TestWithParam<std::uint64_t> {};

// A part is sized by its games, about a minute under the sanitizers on one
// core.
constexpr int kGamesPerPart = 48;

TEST_P(SoakPart, GamesKeepEveryRule) {
    const Played played = soak(kGamesPerPart, GetParam());
    const SoakSummary& s = played.summary;
    ASSERT_EQ(s.error, "") << explain(s);
    EXPECT_EQ(s.games, kGamesPerPart);
    EXPECT_EQ(s.won + s.lost + s.stuck + s.restarted, s.games);
    EXPECT_EQ(s.violationGames, 0) << explain(s);
    // Every random level can be won or lost and the shipped ones can be won: a
    // game given up as stuck is a board that can no longer end.
    EXPECT_EQ(s.stuck, 0) << explain(s);
    // The mix holds both kinds, and the finger both wins and loses.
    EXPECT_GT(s.shippedGames, 0);
    EXPECT_LT(s.shippedGames, s.games);
    EXPECT_GT(s.won, 0);
    EXPECT_GT(s.lost, 0);
}

INSTANTIATE_TEST_SUITE_P(NinetySixGames, SoakPart, ::testing::Values(1, 2));

std::vector<std::string> described(const std::vector<SoakGame>& games) {
    std::vector<std::string> out;
    for (const SoakGame& game : games) {
        nlohmann::ordered_json json = soakGameJson(game);
        // The random levels are made anew in a folder of each run's own.
        json.erase("level_file");
        json.erase("replay");
        out.push_back(json.dump());
    }
    return out;
}

TEST(Soak, ASeedPlaysTheSameGamesAgain) {
    const Played first = soak(8, 77);
    const Played again = soak(8, 77);
    const Played other = soak(8, 78);
    ASSERT_EQ(first.summary.error, "");
    ASSERT_EQ(first.games.size(), 8u);
    EXPECT_EQ(described(again.games), described(first.games));
    EXPECT_EQ(soakSummaryJson(again.summary).dump(), soakSummaryJson(first.summary).dump());
    EXPECT_NE(described(other.games), described(first.games));
    // A run that starts at a later game plays it as the whole run did: what lets
    // a run be split across processes. The session before it (coins won, the
    // colour-blind setting pressed) changes nothing of the game.
    const Played later = soak(3, 77, SoakLevels::Mix, 5);
    ASSERT_EQ(later.summary.error, "");
    const std::vector<std::string> all = described(first.games);
    EXPECT_EQ(described(later.games), std::vector<std::string>(all.begin() + 5, all.end()));
    for (std::size_t i = 0; i < later.games.size(); ++i) {
        EXPECT_EQ(later.games[i].framesToCheck, first.games[i + 5].framesToCheck) << i;
        EXPECT_EQ(later.games[i].framesToNext, first.games[i + 5].framesToNext) << i;
    }
}

nlohmann::ordered_json partOf(const Played& played) {
    nlohmann::ordered_json tallies = nlohmann::ordered_json::array();
    for (const SoakGame& game : played.games) tallies.push_back(soakGameTally(game));
    return soakPartJson(played.summary, std::move(tallies));
}

// Two parts merge into the run one process plays; a part that printed nothing
// ends the run before its games, with why.
TEST(Soak, PartsOfARunMergeIntoTheWholeRun) {
    SoakOptions options;
    options.games = 6;
    options.seed = 41;
    const Played head = soak(3, 41);
    const Played tail = soak(3, 41, SoakLevels::Mix, 3);
    const Played whole = soak(6, 41);
    ASSERT_EQ(whole.summary.error, "");
    const MergedSoak merged = mergeSoakParts(options, {partOf(head), partOf(tail)});
    EXPECT_EQ(merged.json.dump(2), soakSummaryJson(whole.summary).dump(2));

    const MergedSoak broken = mergeSoakParts(options, {partOf(head), brokenSoakPart("crashed")});
    EXPECT_EQ(broken.summary.games, 3);
    EXPECT_EQ(broken.summary.frames, head.summary.frames);
    EXPECT_EQ(broken.json["error"], "crashed");
    const MergedSoak none = mergeSoakParts(options, {brokenSoakPart("crashed"), partOf(tail)});
    EXPECT_EQ(none.summary.games, 0);
    EXPECT_EQ(none.json["error"], "crashed");
}

// A game's taps replayed through the play function: every tap does what it did
// in the soak and the level ends the same way. The soak's games follow one
// another in one session; the replay starts the game afresh, as `carpool-tool
// play` does.
TEST(Soak, AGameReplaysThroughPlayAsItWasPlayed) {
    const Played played = soak(12, 5, SoakLevels::Random);
    ASSERT_EQ(played.summary.error, "");
    int replayed = 0;
    for (const SoakGame& game : played.games) {
        SCOPED_TRACE("game " + std::to_string(game.index) + ": " + replayCommand(game));
        const bool ended = game.end == GameEnd::Won || game.end == GameEnd::Lost;
        if (!ended || !game.menuTaps.empty() || game.press == "tap") continue;
        const LevelAssetResult& file = played.files[static_cast<std::size_t>(game.index)];
        ASSERT_TRUE(file) << file.error;
        PlayRequest request;
        request.level = std::make_shared<LevelScriptable>(*file.level);
        request.levelNumber = game.level.number;
        for (const TapRecord& tap : game.taps) request.taps.push_back({tap.x, tap.y, tap.frame});
        request.maxSeconds = 120.0;
        const PlayReport report = playLevel(request);
        ASSERT_EQ(report.error, "");
        EXPECT_EQ(report.outcome, game.end == GameEnd::Won ? Outcome::Won : Outcome::Lost);
        ASSERT_EQ(report.taps.size(), game.taps.size());
        for (std::size_t i = 0; i < game.taps.size(); ++i) {
            EXPECT_EQ(report.taps[i].frame, game.taps[i].frame) << "tap " << i;
            EXPECT_EQ(report.taps[i].result, game.taps[i].result) << "tap " << i;
        }
        ++replayed;
    }
    EXPECT_GE(replayed, 6);
}

TEST(Soak, PlaysTheLevelsOfAFolderInTheOrderOfItsList) {
    const std::filesystem::path shipped = platform::assets::root() / "levels";
    std::optional<TemporaryFolder> folder = TemporaryFolder::create("soak-folder");
    ASSERT_TRUE(folder);
    // Without a list, every level file of the folder by name.
    std::filesystem::copy_file(shipped / "level02.json", folder->path() / "b.json");
    std::filesystem::copy_file(shipped / "level01.json", folder->path() / "a.json");
    for (const auto& [path, first] : {std::pair{shipped, std::string("level01.json")},
                                      {folder->path(), std::string("a.json")}}) {
        SoakOptions options;
        options.games = 4;
        options.levels = SoakLevels::Folder;
        options.folder = path;
        std::vector<SoakGame> games;
        platform::log::setStderrEnabled(false);
        const SoakSummary summary =
            runSoak(options, [&](const SoakGame& game) { games.push_back(game); });
        platform::log::setStderrEnabled(true);
        ASSERT_EQ(summary.error, "") << path;
        EXPECT_EQ(summary.shippedGames, 4);
        EXPECT_EQ(soakSummaryJson(summary)["levels"], path.string());
        for (const SoakGame& game : games) {
            // Entry k of the folder is played as level k + 1.
            if (game.level.name == first) {
                EXPECT_EQ(game.level.number, 1);
            }
            EXPECT_EQ(game.level.file.parent_path(), path);
        }
    }
}

// The shipped levels are read as games pick them: a level that cannot be read ends the
// run at the game that picks it, with the file's problem, after the games before it (a
// first game's pick leaves no game played, as a refusal before the run did).
TEST(Soak, AShippedLevelThatCannotBeReadEndsTheRunAtTheGameThatPicksIt) {
    constexpr std::uint64_t kSeed = 5;
    const Played whole = soak(3, kSeed, SoakLevels::Shipped);
    ASSERT_EQ(whole.summary.error, "") << explain(whole.summary);
    ASSERT_EQ(whole.games.size(), 3u);
    ASSERT_NE(whole.games[0].level.name, whole.games[1].level.name);
    const std::filesystem::path assets = platform::assets::root();
    for (std::size_t broken = 0; broken < 2; ++broken) {
        SCOPED_TRACE("the level of game " + std::to_string(broken));
        carpool::testing::TempFolder copy;
        std::filesystem::copy(assets, copy.path(), std::filesystem::copy_options::recursive);
        const std::string name = whole.games[broken].level.name;
        std::ofstream(copy.path() / "levels" / name, std::ios::trunc) << "{\"design\": ";
        platform::assets::setRoot(copy.path());
        const Played played = soak(3, kSeed, SoakLevels::Shipped);
        platform::assets::setRoot(assets);
        EXPECT_EQ(played.summary.games, static_cast<int>(broken));
        EXPECT_NE(played.summary.error.find(name), std::string::npos) << played.summary.error;
        EXPECT_NE(played.summary.error.find("invalid JSON"), std::string::npos)
            << played.summary.error;
        for (std::size_t i = 0; i < played.games.size(); ++i)
            EXPECT_EQ(played.games[i].level.name, whole.games[i].level.name);
    }
}

// A soak's scratch folders (its save, its random levels) go where TMPDIR says when it is
// set, else onto the memory file system when there is one; each is new, empty and gone
// with its owner.
TEST(Soak, ScratchFoldersGoWhereTmpdirSaysElseIntoMemory) {
    const char* before = getenv("TMPDIR");
    const std::optional<std::string> kept =
        before ? std::optional<std::string>(before) : std::nullopt;
    carpool::testing::TempFolder chosen;
    std::error_code error;
    const bool memory = std::filesystem::is_directory("/dev/shm", error);
    struct Case {
        const char* name;
        std::optional<std::string> tmpdir;
        std::filesystem::path under;
    };
    const std::vector<Case> cases{
        {"TMPDIR set", chosen.path().string(), chosen.path()},
        {"TMPDIR unset", std::nullopt,
         memory ? std::filesystem::path("/dev/shm") : std::filesystem::path()},
        {"TMPDIR empty", std::string(),
         memory ? std::filesystem::path("/dev/shm") : std::filesystem::path()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.tmpdir)
            setenv("TMPDIR", c.tmpdir->c_str(), 1);
        else
            unsetenv("TMPDIR");
        std::filesystem::path made;
        {
            std::optional<TemporaryFolder> folder =
                TemporaryFolder::createInMemory("carpool-scratch");
            ASSERT_TRUE(folder);
            made = folder->path();
            EXPECT_TRUE(std::filesystem::is_directory(made));
            EXPECT_TRUE(std::filesystem::is_empty(made));
            const std::filesystem::path under =
                c.under.empty() ? std::filesystem::temp_directory_path() : c.under;
            EXPECT_EQ(made.parent_path(), under);
            EXPECT_EQ(made.filename().string().rfind("carpool-scratch-", 0), 0u) << made;
        }
        EXPECT_FALSE(std::filesystem::exists(made));
    }
    if (kept)
        setenv("TMPDIR", kept->c_str(), 1);
    else
        unsetenv("TMPDIR");
}

class SoakCommand : public testing::SandboxedCommand {
  protected:
    testing::CommandRun tool(const std::vector<std::string>& args) {
        return run(CARPOOL_TOOL, args);
    }
};

TEST_F(SoakCommand, PrintsItsSummaryAndTheReplayOfAGameRunsThePlayCommand) {
    const testing::CommandRun soaked = tool({"soak", "--games", "3", "--seed", "9"});
    ASSERT_EQ(soaked.exitCode, 0) << soaked.err;
    const nlohmann::json summary = nlohmann::json::parse(soaked.out);
    for (const char* key : {"games", "won", "lost", "stuck", "frames", "violations"})
        EXPECT_TRUE(summary.contains(key)) << key;
    EXPECT_EQ(summary["games"], 3);
    EXPECT_EQ(summary["levels"], "mix");
    EXPECT_NE(soaked.err.find("games/s"), std::string::npos) << soaked.err;
    // Nothing is left behind: the random levels went with their run.
    EXPECT_TRUE(emptyFolder("tmp"));

    // The replay a game prints, run as it stands: a game on a shipped level,
    // whose file stays where it is.
    const Played played = soak(6, 9, SoakLevels::Shipped);
    ASSERT_EQ(played.games.size(), 6u);
    const auto taps = [](const SoakGame& g) { return g.taps.size(); };
    const SoakGame& game =
        *std::max_element(played.games.begin(), played.games.end(),
                          [&](const SoakGame& a, const SoakGame& b) { return taps(a) < taps(b); });
    const std::string prefix = "carpool-tool play ";
    const std::string replay = replayCommand(game);
    ASSERT_EQ(replay.rfind(prefix, 0), 0u) << replay;
    const std::string command = testing::shellQuoted(CARPOOL_TOOL) + " play " +
                                replay.substr(prefix.size()) + " >" +
                                testing::shellQuoted((sandbox->path() / "out" / "replay").string());
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const nlohmann::json report =
        nlohmann::json::parse(testing::readText(sandbox->path() / "out" / "replay"));
    ASSERT_EQ(report["taps"].size(), game.taps.size());
    for (std::size_t i = 0; i < game.taps.size(); ++i)
        EXPECT_EQ(report["taps"][i]["result"], std::string(tapResultName(game.taps[i].result)));
}

// Split across processes, a run prints the summary one process prints, to the
// byte: the same counts, the time running out at the same game, the same games
// listed.
TEST_F(SoakCommand, ASplitRunPrintsTheSummaryOfOneProcess) {
    struct Case {
        std::vector<std::string> args;
        int jobs;
    };
    const std::vector<std::string> plain{"soak", "--games", "5", "--seed", "9"};
    // About ten games' time: the later parts play games the merged run never
    // reaches.
    const std::vector<std::string> timed{"soak", "--games",       "16", "--seed",
                                         "3",    "--max-seconds", "300"};
    // More processes than games: one game each.
    for (const Case& c : {Case{plain, 2}, Case{plain, 20}, Case{timed, 4}}) {
        std::vector<std::string> one = c.args;
        one.insert(one.end(), {"-j", "1"});
        std::vector<std::string> split = c.args;
        split.insert(split.end(), {"-j", std::to_string(c.jobs)});
        const testing::CommandRun alone = tool(one);
        const testing::CommandRun parts = tool(split);
        SCOPED_TRACE(split[2] + " games, -j " + std::to_string(c.jobs));
        ASSERT_EQ(alone.exitCode, 0) << alone.err;
        EXPECT_EQ(parts.exitCode, 0) << parts.err;
        EXPECT_EQ(parts.out, alone.out);
        EXPECT_NE(parts.err.find("games/s"), std::string::npos) << parts.err;
        if (c.args == timed) {
            const nlohmann::json summary = nlohmann::json::parse(alone.out);
            EXPECT_TRUE(summary["time_up"].get<bool>());
            EXPECT_LT(summary["games"].get<int>(), 16);
        }
        // The parts' outputs and random levels went with the run.
        EXPECT_TRUE(emptyFolder("tmp"));
    }
}

TEST_F(SoakCommand, RefusesBadOptions) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"soak", "--games", "0"},
          {"soak", "--games", "2000000"},
          {"soak", "--max-seconds", "0"},
          {"soak", "-j", "0"},
          {"soak", "--jobs", "-1"},
          {"soak", "-j", "257"},
          {"soak", "-j", "two"},
          {"soak", "-j", "2", "--levels", (sandbox->path() / "nowhere").string()},
          {"soak", "--levels", (sandbox->path() / "nowhere").string()}}) {
        const testing::CommandRun soaked = tool(args);
        EXPECT_EQ(soaked.exitCode, 2) << args.back() << ": " << soaked.out;
        EXPECT_NE(soaked.err, "") << args.back();
    }
}

}  // namespace
}  // namespace carpool::play
