// carpool-tool generate --seed S --size WxH --colors K [...] -o DIR: makes a level that the
// solver proves winnable in a difficulty band, as the designer's two images and the asset
// decoded from them, and prints what it made as JSON. Bad arguments or files that cannot
// be written exit 2 with one line, and so do a file of the three that is there already
// (unless --force replaces it) and a --name that is more than one file name; no level
// found within the budget exits 1.

#include <charconv>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/scene_data.hpp"
#include "board/types.hpp"
#include "commands.hpp"
#include "platform/core/log.hpp"
#include "platform/core/resources.hpp"
#include "platform/files/data_limits.hpp"
#include "solver/daily_level.hpp"
#include "solver/generated_level_files.hpp"
#include "solver/level_code.hpp"
#include "solver/level_generator.hpp"
#include "solver/level_shape.hpp"
#include "solver_json.hpp"

namespace carpool::tool {

namespace {

// Makes a level for the requested options, writes it as two images and a JSON asset, and prints a
// JSON summary. generateCommand checks the output names first, then hands a date to dailyCommand
// or builds the solver options itself from the arguments or a level code. Both routes load the
// game scene's settings, get a report and end in writeLevel, which writes the files, solves the
// written level again and prints only if its band matches. GenerateCommandOptions carries the data
// between these steps, and its generate member is rewritten on the way, so writeLevel sees the
// options the level was made with.
struct GenerateCommandOptions {
    solver::GenerateOptions generate;
    std::string size;
    std::string shape;
    std::string code;
    std::string daily;
    // The seed and colour count hold a value even when not given, so the parser sets these two
    // flags; generateCommand asks for both unless a code or a date is used.
    bool seedGiven = false;
    bool coloursGiven = false;
    std::string out;
    std::string name = "level";
    bool force = false;
};

// The files a name stands for, all inside the -o folder.
std::vector<std::string> fileNames(const std::string& name) {
    // For the default name these are level_bottom.png, level_top.png and level.json. checkTargets
    // looks at no other names, so the list has to match what writeGeneratedLevel writes.
    return {name + "_bottom.png", name + "_top.png", name + ".json"};
}

// Empty when the name is one plain file name, else why not: anything that could lead out
// of the -o folder, or make a hidden file, is refused.
std::string checkName(const std::string& name) {
    // The test for an empty name comes first because front() needs a character. Two dots are
    // refused anywhere, so "a..b" fails as well as "../a", and a backslash is refused on every
    // platform.
    if (!name.empty() && name.find('/') == std::string::npos &&
        name.find('\\') == std::string::npos && name.find("..") == std::string::npos &&
        name.front() != '.' && name.find('\0') == std::string::npos) {
        return {};
    }
    return "--name " + name + ": a name is one file name (no '/', no '..', no leading '.')";
}

// Empty when the files may be written: none is there, or --force replaces files that are
// there. Never replaced, even with --force: anything but a file (a link may lead out of
// the folder).
std::string checkTargets(const std::filesystem::path& folder, const std::string& name, bool force) {
    for (const std::string& file : fileNames(name)) {
        const std::filesystem::path path = folder / file;
        std::error_code ec;
        // symlink_status does not follow a link, so a link to a regular file has type symlink and
        // is refused below. With ec no exception is thrown; a status that cannot be read is
        // neither not_found nor regular and is refused too.
        const std::filesystem::file_type type = std::filesystem::symlink_status(path, ec).type();
        if (type == std::filesystem::file_type::not_found) continue;
        if (type != std::filesystem::file_type::regular) {
            return path.string() + " is there and is not a plain file; nothing was written";
        }
        if (!force) return path.string() + " is there already; --force replaces it";
    }
    return {};
}

// "5x6" into width and height; false for anything else.
bool parseSize(const std::string& text, int& width, int& height) {
    // The split is at the first 'x', so "5x6x7" leaves "6x7" as the height, which fails because
    // the number ends before the text does.
    const std::size_t x = text.find('x');
    if (x == std::string::npos) return false;
    const auto number = [](std::string_view part, int& value) {
        // from_chars skips no spaces and reports a number too big for int, and the end test turns
        // away trailing text. Only the form is checked: "0x6" is read as 0 and 6.
        const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
        return ec == std::errc() && end == part.data() + part.size() && !part.empty();
    };
    const std::string_view all(text);
    return number(all.substr(0, x), width) && number(all.substr(x + 1), height);
}

int writeLevel(const GenerateCommandOptions& options, const SceneData::Settings& scene,
               const solver::GenerateReport& report, std::chrono::steady_clock::time_point began);
int dailyCommand(GenerateCommandOptions& options);

// Each bad argument returns kRefused before generateLevel runs, so a refusal here costs no search
// and leaves the folder untouched. The grid is settled in one place, as a size or a shape name,
// whichever the arguments or the code give.
int generateCommand(GenerateCommandOptions& options) {
    // Before any work: the daily level is written under the same names.
    std::string refused = checkName(options.name);
    if (refused.empty()) refused = checkTargets(options.out, options.name, options.force);
    if (!refused.empty()) {
        std::cerr << "generate: " << refused << "\n";
        return cli::kRefused;
    }
    if (!options.daily.empty()) return dailyCommand(options);
    solver::GenerateOptions& generate = options.generate;
    if (!options.code.empty()) {
        solver::LevelCodeRead read =
            solver::readLevelCode(options.code, solver::shapeNames(solver::shapesFolder()));
        if (!read.options) {
            std::cerr << "generate: --code: " << read.error << "\n";
            return cli::kRefused;
        }
        // A code replaces all solver options, and its grid is put back as text so the checks below
        // treat it like an argument: width 5 and height 6 become "5x6".
        generate = std::move(*read.options);
        options.shape = read.shape;
        if (options.shape.empty())
            options.size = std::to_string(generate.width) + "x" + std::to_string(generate.height);
    } else if (!options.seedGiven || !options.coloursGiven) {
        std::cerr << "generate: " << (options.seedGiven ? "--colors" : "--seed")
                  << " is required (or --code CODE)\n";
        return cli::kRefused;
    }
    // Equal means both missing or both given. After a code exactly one is set, because the parser
    // does not allow --size or --shape beside --code.
    if (options.size.empty() == options.shape.empty()) {
        std::cerr << "generate: give the grid as --size WIDTHxHEIGHT or as --shape NAME\n";
        return cli::kRefused;
    }
    if (!options.shape.empty()) {
        solver::ShapeRead shape = solver::readShape(solver::shapesFolder(), options.shape);
        if (!shape.shape) {
            std::cerr << "generate: --shape " << options.shape << ": " << shape.error << "\n";
            return cli::kRefused;
        }
        // The sizes are read before the shape is moved into the options, which may leave
        // shape.shape without its contents.
        generate.width = shape.shape->width;
        generate.height = shape.shape->height;
        generate.shape = std::move(shape.shape);
    } else if (!parseSize(options.size, generate.width, generate.height)) {
        std::cerr << "generate: --size " << options.size
                  << ": expected WIDTHxHEIGHT, such as 5x6\n";
        return cli::kRefused;
    }
    // Decoding logs a colour sample per image and draft; stdout is the JSON alone.
    platform::log::setStderrLevel(platform::LogLevel::Warning);
    const SceneData::Settings scene =
        loadSceneData(gameSceneDataPath(), platform::assets::root()).data.settings;
    if (std::string problem = solver::checkGenerateOptions(generate, scene); !problem.empty()) {
        std::cerr << "generate: " << (options.code.empty() ? "" : "--code: level code: ") << problem
                  << "\n";
        return cli::kRefused;
    }

    const auto began = std::chrono::steady_clock::now();
    const solver::GenerateReport report = solver::generateLevel(generate, scene);
    return writeLevel(options, scene, report, began);
}

// makeDailyLevel chooses the solver options from the date, so no seed or size is read here; the
// name and target checks have already been made by generateCommand, which is the only caller.
int dailyCommand(GenerateCommandOptions& options) {
    const std::optional<solver::CalendarDate> date = solver::parseDate(options.daily);
    if (!date) {
        std::cerr << "generate: --daily " << options.daily
                  << ": expected a date as YYYY-MM-DD, such as 2027-01-02\n";
        return cli::kRefused;
    }
    platform::log::setStderrLevel(platform::LogLevel::Warning);
    const SceneData::Settings scene =
        loadSceneData(gameSceneDataPath(), platform::assets::root()).data.settings;
    const auto began = std::chrono::steady_clock::now();
    solver::DailyLevel daily = solver::makeDailyLevel(*date, solver::shapesFolder(), scene);
    // writeLevel takes the state limit and the printed code from options.generate, so the options
    // the daily level was made with must be in place first.
    options.generate = std::move(daily.options);
    return writeLevel(options, scene, daily.report, began);
}

// Exit codes differ by cause: no level found and a written level that does not match are
// kCheckFailed, while files that cannot be written are kRefused. The JSON is printed only after
// all three checks, so stdout stays empty on failure.
int writeLevel(const GenerateCommandOptions& options, const SceneData::Settings& scene,
               const solver::GenerateReport& report, std::chrono::steady_clock::time_point began) {
    const solver::GenerateOptions& generate = options.generate;
    if (!report.sketch) {
        std::cerr << "generate: " << report.error << "\n";
        return cli::kCheckFailed;
    }
    const solver::WrittenLevel written =
        solver::writeGeneratedLevel(options.out, options.name, *report.sketch);
    if (!written.level) {
        std::cerr << "generate: " << written.error << "\n";
        return cli::kRefused;
    }
    // The proof stands for the files: they must hold the level that was solved.
    solver::SolveOptions again;
    // The scene, level number and state limit are those of the generation, since another value of
    // one could give the same level another band.
    again.scene = scene;
    again.levelNumber = report.levelNumber;
    again.maxStates = generate.maxStates;
    // The level returned by the writer is measured, not the sketch, so a loss on the way through
    // the files can show up as another band.
    const solver::LevelMeasure proof = solver::measureLevel(*written.level, again);
    if (proof.band != report.band) {
        std::cerr << "generate: " << written.asset.string()
                  << ": the written level does not solve as the one generated\n";
        return cli::kCheckFailed;
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - began;

    nlohmann::ordered_json out;
    out["level"] = written.asset.generic_string();
    out["code"] = solver::levelCode(generate);
    out["band"] = report.band;
    out["levelNumber"] = report.levelNumber;
    out["slots"] = solver::slotsAsked(generate, scene);
    out["attempts"] = report.attempts;
    out["states"] = report.states;
    out["seconds"] = rounded(took.count());
    out["solution"] = solutionJson(proof.solved.solution);
    out["measured"] = proof.exact ? "exact" : "sampled";
    out["randomWinChance"] = rounded(proof.randomWinChance);
    // The two shares are left out, not set to null, for a sampled measurement; a reader of the
    // JSON has to look at "measured" first.
    if (proof.exact) {
        out["losingFirstTapShare"] = rounded(proof.solved.difficulty.losingFirstTapShare);
        out["deadEndShare"] = rounded(proof.solved.difficulty.deadEndShare);
    }
    std::cout << out.dump(2) << "\n";
    return cli::kDone;
}

}  // namespace

void addGenerateCommand(CLI::App& app, ToolState& state) {
    auto* command = app.add_subcommand(
        "generate",
        "Make a level the solver proves winnable, aiming at a difficulty band: two images and "
        "the asset decoded from them; print what was made as JSON");
    // The options outlive this function because the callbacks hold the shared pointer; g refers
    // into the same object, so what the parser writes through it is what generateCommand reads.
    auto options = std::make_shared<GenerateCommandOptions>();
    solver::GenerateOptions& g = options->generate;
    command->add_option("--seed", g.seed, "the seed: the same seed gives the same level")
        ->each([options](const std::string&) { options->seedGiven = true; })
        ->check(cli::wholeNumberUpTo(std::numeric_limits<std::uint64_t>::max()));
    auto* size = command->add_option("--size", options->size, "the grid, WIDTHxHEIGHT");
    command
        ->add_option("--shape", options->shape,
                     "a picture the grid is cut to: NAME of assets/levels/shapes/NAME.txt, "
                     "its blocks and tubes included; instead of --size")
        ->excludes(size);
    command->add_option("--colors", g.colours, "car colours, 1 to 9")
        ->each([options](const std::string&) { options->coloursGiven = true; })
        ->check(cli::wholeNumberIn(1, static_cast<long long>(kCarColors.size())));
    const auto cells = cli::wholeNumberIn(0, platform::limits::kMaxGridCells);
    command->add_option("--tubes", g.tubes, "tubes (default 0)")->check(cells);
    command->add_option("--blocks", g.blocks, "blocks (default 0)")->check(cells);
    command
        ->add_option("--slots", g.slots,
                     "open slots the level is played with; it is solved at the first level "
                     "number where the game scene opens that many (default: those open at "
                     "level 1)")
        ->check(cli::wholeNumberIn(1, platform::limits::kMaxSlots));
    command
        ->add_option("--difficulty", g.difficulty,
                     "difficulty band, 1 (cannot be lost) to 10 (default 1)")
        ->check(cli::wholeNumberIn(solver::kEasiestBand, solver::kHardestBand));
    command
        ->add_option("--columns", g.columns,
                     "passenger columns (default: one fewer than the grid's, 2 to 6)")
        ->check(cli::wholeNumberIn(1, platform::limits::kMaxTopColumns));
    command->add_option("--design", g.design, "look of the cars: car or stickman")
        ->transform(CLI::CheckedTransformer(
            std::map<std::string, Design>{{"car", Design::Car}, {"stickman", Design::Stickman}},
            CLI::ignore_case))
        ->default_str("car");
    command->add_option("--name", options->name,
                        "file names: NAME.json, NAME_bottom.png, NAME_top.png (default level)");
    command
        ->add_option("--max-attempts", g.maxAttempts,
                     "drafts to try before giving up (default " +
                         std::to_string(solver::kDefaultAttempts) + ")")
        ->check(cli::wholeNumberIn(1, solver::kMaxAttempts));
    command
        ->add_option("--max-states", g.maxStates,
                     "solver states per draft (default " +
                         std::to_string(solver::kDefaultStatesPerAttempt) + ")")
        ->check(cli::wholeNumberIn(1, static_cast<long long>(solver::kMaxStatesLimit)));
    auto* daily = command->add_option(
        "--daily", options->daily,
        "make the daily level of a date, YYYY-MM-DD, as the game's menu offers it that day");
    auto* code = command->add_option(
        "--code", options->code,
        "make the level a level code stands for (printed as \"code\" by every generate); "
        "instead of the options that make it");
    // The code holds every input that shapes the level; only where it goes may be added.
    for (const char* made :
         {"--seed", "--size", "--shape", "--colors", "--tubes", "--blocks", "--slots",
          "--difficulty", "--columns", "--design", "--max-attempts", "--max-states"})
        code->excludes(made), daily->excludes(made);
    code->excludes(daily);
    command->add_option("-o,--out", options->out, "the folder to write into")->required();
    command->add_flag("--force", options->force, "replace files of those names");
    command->callback([options, &state] { state.exitCode = generateCommand(*options); });
}

}  // namespace carpool::tool
