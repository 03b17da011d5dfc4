// carpool-tool soak [--games N] [--seed S] [--levels DIR|shipped|random] [--max-seconds S]:
// plays many games through the real game headless with a random finger, checks every
// frame and prints a JSON summary; each game with a problem comes with its replay. The
// figures of the run (wall time, games per second, memory) go to stderr.

#include <chrono>
#include <fstream>
#include <iostream>
#include <limits>
#include <memory>
#include <string>

#include "commands.hpp"
#include "platform/core/log.hpp"
#include "play/soak_run.hpp"

namespace carpool::tool {

namespace {

struct SoakCommandOptions {
    play::SoakOptions run;
    std::string levels;
    std::string keepDir;
};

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
    auto report = [&](const play::SoakGame& game) {
        if ((game.index + 1) % 1000 != 0) return;
        const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - began;
        std::cerr << "soak: " << game.index + 1 << " games, " << wall.count() << " s, resident "
                  << residentKilobytes() << " kB\n";
    };
    platform::log::setStderrEnabled(false);
    const play::SoakSummary summary = play::runSoak(options.run, report);
    platform::log::setStderrEnabled(true);
    if (!summary.error.empty()) std::cerr << "soak: " << summary.error << "\n";
    // A session that could not start (a folder without levels, say) is a refused request;
    // one that broke off still reports the games it played.
    if (summary.games == 0) return cli::kRefused;
    std::cout << play::soakSummaryJson(summary).dump(2) << "\n";
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - began;
    std::cerr << "soak: " << summary.games << " games, " << summary.frames << " frames in "
              << wall.count() << " s: " << summary.games / wall.count() << " games/s, "
              << static_cast<double>(summary.frames) / wall.count() << " frames/s; resident "
              << residentKilobytes() << " kB\n";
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
    command
        ->add_option("--max-seconds", options->run.maxSeconds,
                     "simulated seconds after which no game starts (default and most: 10,000,000)")
        ->check(cli::secondsUpTo(play::kMaxSoakSeconds));
    command->add_option("--keep", options->keepDir,
                        "folder for the random levels of the games listed (default: "
                        "carpool-soak-levels in the temporary folder)");
    command->callback([options, &state] { state.exitCode = soak(*options); });
}

}  // namespace carpool::tool
