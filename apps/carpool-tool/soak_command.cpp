// carpool-tool soak [--games N] [--seed S] [--levels DIR|shipped|random] [--max-seconds S]
// [-j N]: plays many games through the real game headless with a random finger, checks
// every frame and prints a JSON summary; each game with a problem comes with its replay.
// The figures of the run (wall time, games per second, memory) go to stderr. With -j the
// games are split into ranges played by as many processes of this program at once (the
// game's engine is one per process), and their parts merged into the one summary.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "commands.hpp"
#include "platform/core/log.hpp"
#include "play/random_level.hpp"
#include "play/soak_parts.hpp"
#include "play/soak_run.hpp"
#include "play/temporary_folder.hpp"

extern char** environ;

namespace carpool::tool {

namespace {

struct SoakCommandOptions {
    play::SoakOptions run;
    std::string levels;
    std::string keepDir;
    bool maxSecondsGiven = false;
    int jobs = 1;
    bool part = false;  // print a part's output for the process that split the run
};

// Most processes a run is split into.
constexpr int kMaxSoakJobs = 256;

std::string shortest(double value) {
    char text[64];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    return ec == std::errc() ? std::string(text, end) : std::to_string(value);
}

// One part of a split run: this program again, on a range of the games, its output in a
// file.
struct PartProcess {
    int first = 0;
    int games = 0;
    std::filesystem::path output;
    pid_t pid = -1;
    std::string error;  // why it could not start
};

std::vector<std::string> partArguments(const SoakCommandOptions& options, const PartProcess& part) {
    std::vector<std::string> args{"soak",         "--part",
                                  "--first-game", std::to_string(part.first),
                                  "--games",      std::to_string(part.games),
                                  "--seed",       std::to_string(options.run.seed)};
    if (!options.levels.empty()) args.insert(args.end(), {"--levels", options.levels});
    if (options.maxSecondsGiven)
        args.insert(args.end(), {"--max-seconds", shortest(options.run.maxSeconds)});
    if (!options.keepDir.empty()) args.insert(args.end(), {"--keep", options.keepDir});
    return args;
}

void startPart(const SoakCommandOptions& options, PartProcess& part) {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) {
        part.error = "cannot find this program to start a part of the run";
        return;
    }
    std::vector<std::string> args = partArguments(options, part);
    std::vector<char*> argv{const_cast<char*>(self.c_str())};
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, part.output.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int spawned =
        posix_spawn(&part.pid, self.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        part.pid = -1;
        part.error = std::string("cannot start a part of the run: ") + std::strerror(spawned);
    }
}

// The part's output once it has ended; a broken part when it printed none.
nlohmann::ordered_json finishPart(PartProcess& part) {
    const std::string games = "games " + std::to_string(part.first) + " to " +
                              std::to_string(part.first + part.games - 1);
    if (part.pid < 0) return play::brokenSoakPart(games + ": " + part.error);
    int status = 0;
    while (waitpid(part.pid, &status, 0) < 0 && errno == EINTR) {
    }
    std::ifstream in(part.output);
    nlohmann::ordered_json out = nlohmann::ordered_json::parse(in, nullptr, false);
    if (!out.is_discarded() && out.is_object() && out.contains("games")) return out;
    const std::string how = WIFSIGNALED(status)
                                ? "was ended by signal " + std::to_string(WTERMSIG(status))
                                : "ended with exit code " + std::to_string(WEXITSTATUS(status));
    return play::brokenSoakPart("the process playing " + games + " " + how +
                                " without its summary");
}

// The resident set of this process in kB (Linux), 0 where it cannot be read.
long residentKilobytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    }
    return 0;
}

int soak(SoakCommandOptions& options) {
    if (options.levels.empty()) {
        options.run.levels = play::SoakLevels::Mix;
    } else if (options.levels == "shipped") {
        options.run.levels = play::SoakLevels::Shipped;
    } else if (options.levels == "random") {
        options.run.levels = play::SoakLevels::Random;
    } else {
        options.run.levels = play::SoakLevels::Folder;
        options.run.folder = options.levels;
    }
    options.run.keepDir = options.keepDir;

    const auto began = std::chrono::steady_clock::now();
    // Memory after each thousand games: a session that grows shows it here.
    const std::string who = options.part
                                ? "soak (from game " + std::to_string(options.run.firstGame) + "): "
                                : "soak: ";
    int played = 0;
    auto report = [&](const play::SoakGame&) {
        if (++played % 1000 != 0) return;
        const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - began;
        std::cerr << who << played << " games, " << wall.count() << " s, resident "
                  << residentKilobytes() << " kB\n";
    };
    if (options.part) {
        nlohmann::ordered_json tallies = nlohmann::ordered_json::array();
        platform::log::setStderrEnabled(false);
        const play::SoakSummary summary =
            play::runSoak(options.run, [&](const play::SoakGame& game) {
                report(game);
                tallies.push_back(play::soakGameTally(game));
            });
        platform::log::setStderrEnabled(true);
        std::cout << play::soakPartJson(summary, std::move(tallies)).dump() << "\n";
        return cli::kDone;
    }

    play::SoakSummary summary;
    nlohmann::ordered_json json;
    std::string resident;
    const int jobs = std::min(options.jobs, options.run.games);
    if (jobs <= 1) {
        platform::log::setStderrEnabled(false);
        summary = play::runSoak(options.run, report);
        platform::log::setStderrEnabled(true);
        json = play::soakSummaryJson(summary);
        resident = std::to_string(residentKilobytes()) + " kB";
    } else {
        std::optional<play::TemporaryFolder> folder =
            play::TemporaryFolder::create("carpool-soak-parts");
        if (!folder) {
            std::cerr << "soak: cannot make a temporary folder for the parts of the run\n";
            return cli::kRefused;
        }
        std::vector<PartProcess> parts(static_cast<std::size_t>(jobs));
        int first = options.run.firstGame;
        for (int i = 0; i < jobs; ++i) {
            PartProcess& part = parts[static_cast<std::size_t>(i)];
            part.first = first;
            part.games = options.run.games / jobs + (i < options.run.games % jobs ? 1 : 0);
            part.output = folder->path() / ("part-" + std::to_string(i) + ".json");
            first += part.games;
            startPart(options, part);
        }
        std::vector<nlohmann::ordered_json> outputs;
        for (PartProcess& part : parts) outputs.push_back(finishPart(part));
        play::MergedSoak merged = play::mergeSoakParts(options.run, outputs);
        for (const std::filesystem::path& level : merged.unlistedLevels)
            play::removeRandomLevel(level);
        summary = std::move(merged.summary);
        json = std::move(merged.json);
        resident = "(" + std::to_string(jobs) + " processes)";
    }
    if (!summary.error.empty()) std::cerr << "soak: " << summary.error << "\n";
    // A session that could not start (a folder without levels, say) is a refused request;
    // one that broke off still reports the games it played.
    if (summary.games == 0) return cli::kRefused;
    std::cout << json.dump(2) << "\n";
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - began;
    std::cerr << "soak: " << summary.games << " games, " << summary.frames << " frames in "
              << wall.count() << " s: " << summary.games / wall.count() << " games/s, "
              << static_cast<double>(summary.frames) / wall.count() << " frames/s; resident "
              << resident << "\n";
    return summary.violationGames > 0 || !summary.error.empty() ? cli::kCheckFailed : cli::kDone;
}

}  // namespace

void addSoakCommand(CLI::App& app, ToolState& state) {
    auto* command = app.add_subcommand(
        "soak",
        "Play many games headless with random taps and presses, check every frame, print JSON");
    auto options = std::make_shared<SoakCommandOptions>();
    command->add_option("--games", options->run.games, "games to play (default 100)")
        ->check(cli::wholeNumberIn(1, play::kMaxSoakGames));
    command->add_option("--seed", options->run.seed, "seed of the run (default 1)")
        ->check(cli::wholeNumberUpTo(std::numeric_limits<std::uint64_t>::max()));
    command->add_option("--levels", options->levels,
                        "a folder of levels, \"shipped\" or \"random\" (default: shipped and "
                        "random small levels mixed)");
    auto* maxSeconds =
        command
            ->add_option("--max-seconds", options->run.maxSeconds,
                         "simulated seconds after which no game starts (default and most: "
                         "10,000,000)")
            ->check(cli::secondsUpTo(play::kMaxSoakSeconds));
    command->add_option("--keep", options->keepDir,
                        "folder for the random levels of the games listed (default: "
                        "carpool-soak-levels in the temporary folder)");
    command
        ->add_option("-j,--jobs", options->jobs,
                     "processes playing the games at once, each a range of them; the summary "
                     "is the same for any number (default 1)")
        ->check(cli::wholeNumberIn(1, kMaxSoakJobs));
    // A part of a split run: the range it plays and the output its parent merges.
    command->add_option("--first-game", options->run.firstGame)
        ->check(cli::wholeNumberIn(0, play::kMaxSoakGames - 1))
        ->group("");
    command->add_flag("--part", options->part)->group("");
    command->callback([options, maxSeconds, &state] {
        options->maxSecondsGiven = maxSeconds->count() > 0;
        state.exitCode = soak(*options);
    });
}

}  // namespace carpool::tool
