// The kill test: the game plays level after level headless in one save folder and is
// killed with SIGKILL again and again, at random moments (seeded) — half of them anywhere
// in the run, half just after a save has begun, so that many land inside a write. After
// each kill the next start must read a whole record the game wrote, never a fresh one,
// with the level and the coins never going back, and the folder must hold no temporary
// file but the one a cut-short write left (which the next start-up removes). The game's own
// log is the only source: its start-up line gives the record it read, its save lines
// bracket each write. Prints the figures as one JSON object; exit 1 on any fault.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>

#include <CLI/CLI.hpp>

#include "game_process.hpp"
#include "save_ledger.hpp"

namespace carpool::kill_test {
namespace {

namespace fs = std::filesystem;
using std::chrono::duration;

struct Options {
    std::string game;
    fs::path assets;
    fs::path work;
    int kills = 200;
    unsigned long long seed = 1;
    bool keep = false;
};

// A run that has not begun a save by then is stuck (or far too slow to test anything).
constexpr auto kStuck = std::chrono::seconds(60);
// Before any save has been timed, a guess at how long one takes.
constexpr double kFirstSaveGuessSeconds = 0.5;
constexpr double kWriteGuessSeconds = 0.002;

// The levels auto-play wins: the two teaching levels, alternating, as many entries as a
// level list may hold (kMaxLevels of platform/files/data_limits.hpp), so never fewer than
// the game scene's level count. The rest of the game's data is the shipped one.
constexpr int kListEntries = 1000;
void makeAssets(const fs::path& shipped, const fs::path& assets) {
    fs::create_directories(assets / "levels");
    for (const fs::directory_entry& entry : fs::directory_iterator(shipped)) {
        if (entry.path().filename() != "levels")
            fs::create_symlink(fs::absolute(entry.path()), assets / entry.path().filename());
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(shipped / "levels")) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("level01", 0) == 0 || name.rfind("level02", 0) == 0)
            fs::create_symlink(fs::absolute(entry.path()), assets / "levels" / name);
    }
    std::ofstream list(assets / "levels" / "levels.json");
    list << "[";
    for (int i = 0; i < kListEntries; ++i)
        list << (i ? ", " : "") << (i % 2 ? "\"level02.json\"" : "\"level01.json\"");
    list << "]\n";
}

std::vector<std::string> texts(const std::vector<LogLineRead>& lines) {
    std::vector<std::string> out;
    for (const LogLineRead& line : lines) out.push_back(line.text);
    return out;
}

// Seconds from the start of a run to its first save, and of one save, as measured so far.
struct Timings {
    std::vector<double> toFirstSave;
    std::vector<double> write;

    static double median(std::vector<double> values, double guess) {
        if (values.empty()) return guess;
        std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
        return values[values.size() / 2];
    }
    // Learns from the lines read before the kill (those drained after it carry no time).
    void learn(const GameProcess& run, Clock::time_point killedAt) {
        const LogLineRead* saving = nullptr;
        bool first = true;
        for (const LogLineRead& line : run.lines()) {
            if (line.at >= killedAt) break;
            if (recordAfter(line.text, kSavingLine)) {
                saving = &line;
                if (first) toFirstSave.push_back(duration<double>(line.at - run.started()).count());
                first = false;
            } else if (saving && recordAfter(line.text, kSavedLine)) {
                write.push_back(duration<double>(line.at - saving->at).count());
                saving = nullptr;
            }
        }
    }
};

struct Figures {
    int anywhere = 0;
    int afterSaveBegan = 0;
    int stuck = 0;
};

int run(const Options& options) {
    fs::create_directories(options.work);
    std::string pattern = (fs::absolute(options.work) / "kill-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        return 1;
    }
    const fs::path folder = pattern;
    const fs::path data = folder / "data";
    const fs::path assets = folder / "assets";
    fs::create_directories(data);
    makeAssets(options.assets, assets);
    const std::vector<std::string> arguments = {"--headless", "--data-dir",    data.string(),
                                                "--assets",   assets.string(), "--levels",
                                                "1000000"};

    const Clock::time_point begun = Clock::now();
    std::mt19937_64 random(options.seed);
    SaveLedger ledger(data);
    Timings timings;
    Figures figures;
    std::vector<std::string> faults;
    for (int kill = 0; kill < options.kills && faults.empty(); ++kill) {
        GameProcess game(options.game, arguments);
        const double firstSave = Timings::median(timings.toFirstSave, kFirstSaveGuessSeconds);
        const double write = Timings::median(timings.write, kWriteGuessSeconds);
        if (random() % 2 == 0) {
            // Anywhere from the start to a little past the first save.
            ++figures.anywhere;
            std::uniform_real_distribution<double> at(0.0, 1.5 * firstSave);
            game.readUntil(game.started() + std::chrono::duration_cast<Clock::duration>(
                                                duration<double>(at(random))),
                           {});
        } else {
            // Within the time of a write after one of the first saves has begun.
            ++figures.afterSaveBegan;
            // The level's save or the coins' save of the run's first win.
            const int nth = 1 + static_cast<int>(random() % 2);
            int seen = 0;
            const bool began = game.readUntil(game.started() + kStuck, [&](const LogLineRead& l) {
                return recordAfter(l.text, kSavingLine) && ++seen == nth;
            });
            if (!began) {
                ++figures.stuck;
                faults.push_back("kill " + std::to_string(kill) + ": no save began within " +
                                 std::to_string(kStuck.count()) + " s");
            }
            std::uniform_real_distribution<double> after(0.0, 1.5 * write);
            std::this_thread::sleep_for(duration<double>(after(random)));
        }
        const Clock::time_point killedAt = Clock::now();
        game.killAndDrain();
        timings.learn(game, killedAt);
        for (const std::string& fault : ledger.record(parseRunLog(texts(game.lines()))))
            faults.push_back("kill " + std::to_string(kill) + " (seed " +
                             std::to_string(options.seed) + "): " + fault);
    }

    // One last run that is not killed: it reads the record, wins a level, saves and ends,
    // leaving no temporary file behind.
    if (faults.empty()) {
        GameProcess last(options.game, {"--headless", "--data-dir", data.string(), "--assets",
                                        assets.string(), "--levels", "1"});
        const int status = last.waitAndDrain();
        const int lastExit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        const RunLog log = parseRunLog(texts(last.lines()));
        for (const std::string& fault : ledger.record(log))
            faults.push_back("the last run: " + fault);
        if (lastExit != 0) faults.push_back("the last run ended with " + std::to_string(status));
        if (log.saved.empty()) faults.push_back("the last run saved nothing");
        if (ledger.temporaryFiles() > 0) faults.push_back("the last run left a temporary file");
    }

    const LedgerCounts& c = ledger.counts();
    const Record reached = ledger.committed().value_or(Record{});
    std::printf(
        "{\"kills\": %d, \"killed_anywhere\": %d, \"killed_after_a_save_began\": %d, "
        "\"kills_during_a_write\": %d, \"records_read_whole\": %d, \"fresh_records\": %d, "
        "\"starts_before_the_first_save\": %d, \"killed_before_reading\": %d, "
        "\"kills_leaving_the_temporary_file\": %d, \"temporary_files_at_the_end\": %d, "
        "\"saves_finished\": %d, \"kills_between_a_wins_two_saves\": %d, \"stuck_runs\": %d, "
        "\"level_reached\": %lld, "
        "\"coins_reached\": %lld, \"median_write_ms\": %.3f, \"median_ms_to_first_save\": %.1f, "
        "\"seconds\": %.1f, \"seed\": %llu, \"faults\": %zu}\n",
        figures.anywhere + figures.afterSaveBegan, figures.anywhere, figures.afterSaveBegan,
        c.killsInWrite, c.readWhole, c.freshAfterSave, c.readWithoutFile, c.notStarted,
        c.leftTemporary, ledger.temporaryFiles(), c.savesFinished, c.killsBetweenAWinsSaves,
        figures.stuck, reached.level, reached.coins, 1000.0 * Timings::median(timings.write, 0.0),
        1000.0 * Timings::median(timings.toFirstSave, 0.0),
        duration<double>(Clock::now() - begun).count(), options.seed, faults.size());
    std::fflush(stdout);
    for (const std::string& fault : faults) std::fprintf(stderr, "FAULT %s\n", fault.c_str());
    // Runs that never got a level won and saved tested nothing.
    if (faults.empty() && reached.level < 2) {
        std::fprintf(stderr, "FAULT the game hardly progressed: %s\n", describe(reached).c_str());
        faults.push_back("nothing tested");
    }
    if (faults.empty() && !options.keep) {
        fs::remove_all(folder);
    } else {
        std::fprintf(stderr, "the run's folder is kept: %s\n", folder.c_str());
    }
    return faults.empty() ? 0 : 1;
}

}  // namespace
}  // namespace carpool::kill_test

int main(int argc, char** argv) {
    carpool::kill_test::Options options;
    CLI::App app{"Kills the game again and again while it plays and saves; checks its record"};
    app.add_option("--game", options.game, "The game's binary")->required();
    app.add_option("--assets", options.assets, "The game's shipped data")->required();
    app.add_option("--work", options.work, "Folder under which the run makes its own")->required();
    app.add_option("--kills", options.kills, "How many times to kill it")
        ->check(CLI::Range(1, 100000));
    app.add_option("--seed", options.seed, "Seed of the kill moments");
    app.add_flag("--keep", options.keep, "Keep the run's folder");
    CLI11_PARSE(app, argc, argv);
    try {
        return carpool::kill_test::run(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kill test: %s\n", e.what());
        return 1;
    }
}
