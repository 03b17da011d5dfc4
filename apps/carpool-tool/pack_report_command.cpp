// carpool-tool pack-report FOLDER [-o report.svg] [-j N]: the difficulty curve of a level
// pack, every level measured at its level number; prints a table per level and per ten
// levels and draws the curve. Exits 1 when a level is out of the band its line of
// pack.txt asks for (or cannot be measured), 2 when the pack cannot be read.

#include <iostream>
#include <memory>
#include <string>
#include <thread>

#include "board/scene_data.hpp"
#include "commands.hpp"
#include "platform/core/log.hpp"
#include "platform/core/resources.hpp"
#include "platform/files/file_service.hpp"
#include "solver/pack_report.hpp"

namespace carpool::tool {

namespace {

struct PackReportOptions {
    std::string folder;
    std::string svg;
    int threads = 0;
};

int packReportCommand(const PackReportOptions& options) {
    platform::log::setStderrLevel(platform::LogLevel::Warning);
    const SceneData::Settings scene =
        loadSceneData(gameSceneDataPath(), platform::assets::root()).data.settings;
    const int threads = options.threads > 0
                            ? options.threads
                            : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const solver::PackReport report = solver::measurePack(options.folder, scene, threads);
    if (!report.error.empty()) {
        std::cerr << "pack-report: " << report.error << "\n";
        return cli::kRefused;
    }
    std::cout << solver::packTable(report);
    if (!options.svg.empty()) {
        if (std::string problem =
                platform::files::writeFileAtomically(options.svg, solver::packSvg(report));
            !problem.empty()) {
            std::cerr << "pack-report: " << options.svg << ": " << problem << "\n";
            return cli::kRefused;
        }
    }
    const auto out = solver::levelsOutOfBand(report);
    for (const solver::PackLevelReport* l : out)
        std::cerr << "pack-report: level " << l->number << " (" << l->name << ") "
                  << (l->band == 0
                          ? "could not be measured" + (l->error.empty() ? "" : ": " + l->error)
                          : "is band " + std::to_string(l->band) + ", its line asks for " +
                                std::to_string(l->askedBand))
                  << "\n";
    return out.empty() ? cli::kDone : cli::kCheckFailed;
}

}  // namespace

void addPackReportCommand(CLI::App& app, ToolState& state) {
    auto* command = app.add_subcommand(
        "pack-report",
        "Measure every level of a pack at its level number: print a table per level and per "
        "ten levels, draw the curve; exit 1 when a level is out of its band");
    auto options = std::make_shared<PackReportOptions>();
    command->add_option("FOLDER", options->folder, "the pack's folder (levels.json, pack.txt)")
        ->required();
    command->add_option("-o,--out", options->svg, "the SVG picture of the curve to write");
    command->add_option("-j,--jobs", options->threads, "threads (default: one per core)")
        ->check(CLI::Range(1, 256));
    command->callback([options, &state] { state.exitCode = packReportCommand(*options); });
}

}  // namespace carpool::tool
