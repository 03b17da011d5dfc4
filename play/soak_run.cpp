#include "play/soak_run.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <system_error>

#include "board/level_asset_file.hpp"
#include "board/scene_data.hpp"
#include "content/game_scene_board.hpp"
#include "platform/core/resources.hpp"
#include "platform/files/data_limits.hpp"
#include "play/random_level.hpp"
#include "play/tap_list.hpp"
#include "play/temporary_folder.hpp"
#include "shell/kivo.hpp"

namespace carpool::play {

namespace {

namespace fs = std::filesystem;

// Levels of a folder or of the shipped list: entry k is played as level k + 1. An entry
// whose level is not read yet is read when a game first picks it (readPicked).
struct LevelShelf {
    std::vector<SoakLevel> levels;
    std::string error;
};

SoakLevel shelfEntry(const fs::path& file, std::size_t i) {
    return {file.filename().string(), file, nullptr, static_cast<int>(i) + 1};
}

// Reads the entry's level unless it is read; the file's problem when it cannot be.
std::string readPicked(SoakLevel& entry) {
    if (entry.level) return {};
    LevelAssetResult read = readLevelAsset(entry.file);
    if (!read) return read.error;
    entry.level = std::make_shared<LevelScriptable>(std::move(*read.level));
    return {};
}

// Every level read at once: a folder of levels is refused before the run when one is bad.
LevelShelf readShelf(const std::vector<fs::path>& files) {
    LevelShelf shelf;
    if (files.empty()) shelf.error = "no level to play";
    for (std::size_t i = 0; i < files.size() && shelf.error.empty(); ++i) {
        SoakLevel entry = shelfEntry(files[i], i);
        if (std::string problem = readPicked(entry); !problem.empty()) {
            shelf.error = problem;
            break;
        }
        shelf.levels.push_back(std::move(entry));
    }
    return shelf;
}

// The shipped levels, each read when first played, as the game reads a level when it
// starts one: a run plays a few of the 300 (the release's tests read and win every one).
LevelShelf shippedShelf() {
    const std::vector<fs::path> files = loadBoardSceneSetup().data.levelFiles;
    LevelShelf shelf;
    if (files.empty()) shelf.error = "no level to play";
    for (std::size_t i = 0; i < files.size(); ++i) shelf.levels.push_back(shelfEntry(files[i], i));
    return shelf;
}

// levels.json of the folder when there is one, else every other .json file by name.
LevelShelf folderShelf(const fs::path& folder) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return {{}, folder.string() + ": not a folder"};
    const fs::path list = folder / "levels.json";
    if (fs::exists(list, ec)) {
        LevelListResult read = readLevelList(list);
        if (!read.errors.empty()) return {{}, read.errors.front()};
        return readShelf(read.files);
    }
    std::vector<fs::path> files;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() != ".json") continue;
        if (files.size() >= static_cast<std::size_t>(platform::limits::kMaxLevels))
            return {{},
                    folder.string() + ": more than " +
                        std::to_string(platform::limits::kMaxLevels) + " levels"};
        files.push_back(it->path());
    }
    // Directory order is unspecified and the position gives the level number, so sorting makes the
    // numbers repeatable. Paths compare as text: level10.json comes before level2.json and gets
    // the lower number.
    std::sort(files.begin(), files.end());
    return readShelf(files);
}

std::string checkOptions(const SoakOptions& options) {
    if (options.games < 1 || options.games > kMaxSoakGames)
        return "the number of games is between 1 and " + std::to_string(kMaxSoakGames);
    if (options.firstGame < 0 || options.firstGame > kMaxSoakGames - options.games)
        return "the games of a run are numbered from 0 to " + std::to_string(kMaxSoakGames - 1);
    if (!(options.maxSeconds > 0.0) || options.maxSeconds > kMaxSoakSeconds)
        return "the longest run is between 0 and " +
               std::to_string(static_cast<long long>(kMaxSoakSeconds)) + " seconds";
    return {};
}

// The first level number at which the game scene opens each number of slots, lowest first
// (the scene opens its slots one after another as the level number grows).
std::vector<int> slotSteps() {
    const SceneDataResult scene = loadSceneData(gameSceneDataPath(), platform::assets::root());
    std::vector<int> steps;
    // Needs below 1 count as level 1, and equal needs leave one step: 0, 5, 5, 12 becomes 1, 5,
    // 12.
    for (int need : scene.data.settings.needLevels) steps.push_back(std::max(need, 1));
    std::sort(steps.begin(), steps.end());
    steps.erase(std::unique(steps.begin(), steps.end()), steps.end());
    if (steps.empty()) steps.push_back(1);
    return steps;
}

// One game to come: its record so far and its own draws.
struct Plan {
    SoakGame game;
    SoakRandom random;
};

class Run {
  public:
    Run(const SoakOptions& options, SoakSummary& summary) : options_(options), summary_(summary) {}

    void play(const std::function<void(const SoakGame&)>& afterGame) {
        if (options_.levels == SoakLevels::Shipped || options_.levels == SoakLevels::Mix)
            shelf_ = shippedShelf();
        else if (options_.levels == SoakLevels::Folder)
            shelf_ = folderShelf(options_.folder);
        if (!shelf_.error.empty()) return fail(shelf_.error);
        if (options_.levels != SoakLevels::Shipped && options_.levels != SoakLevels::Folder) {
            work_ = TemporaryFolder::createInMemory("carpool-soak");
            if (!work_) return fail("cannot make a temporary folder for the random levels");
        }

        // Each game's seed is the master's draw of its number.
        master_.skip(static_cast<unsigned long long>(options_.firstGame));
        const int last = options_.firstGame + options_.games - 1;
        std::optional<Plan> plan = makePlan(options_.firstGame);
        if (!plan) return;
        // The save is written (and synced) after every game: in memory, the run waits for
        // no disk. Without that folder the game makes its own (or says why it cannot).
        saves_ = TemporaryFolder::createInMemory("carpool-play");
        HeadlessGame game({plan->game.level.level, std::nullopt,
                           saves_ ? saves_->path() : fs::path{}, plan->game.level.number});
        SoakWatch watch(game);
        game.setFrameObserver([&watch] { watch.afterFrame(); });
        const long long runFrames = static_cast<long long>(
            std::ceil(options_.maxSeconds / static_cast<double>(game.frameStep())));
        // The last game may start just before the run's time is up.
        game.setFrameLimit(runFrames + 4 * kMaxLevelFrames);
        summary_.runFrames = runFrames;
        if (std::string failed = game.startUp(); !failed.empty())
            return fail(plan->game.level.name + ": " + failed);
        summary_.startFrames = game.framesRun();

        for (int index = options_.firstGame; plan; ++index) {
            watch.beginGame();
            std::optional<Plan> next;
            const bool more = index < last;
            const long long began = game.framesRun();
            const bool reloads = playSoakGame(game, watch, plan->random, plan->game, [&] {
                plan->game.framesToCheck = game.framesRun() - began;
                if (!more) return;
                if (game.framesRun() >= runFrames) {
                    summary_.timeUp = true;
                    return;
                }
                next = makePlan(index + 1);
                if (!next) return;
                game.setLevel(next->game.level.level, std::nullopt);
                // The next level is played as its number, as the dev panel sets it.
                if (Kivo::SaveData) Kivo::SaveData->level = next->game.level.number - 1;
                Kivo::Save();
            });
            std::string reloadFailed = reloads ? game.awaitReload() : "no press reloads the game";
            plan->game.framesToNext = game.framesRun() - began;
            plan->game.problems = watch.problems();
            if (!reloadFailed.empty() && plan->game.problems.empty())
                plan->game.problems.push_back({"leaving", game.levelFrame(), reloadFailed});
            finish(plan->game, afterGame);
            if (!reloadFailed.empty()) return fail("the session ended: " + reloadFailed);
            if (!summary_.error.empty()) return;
            plan = std::move(next);
        }
    }

  private:
    // Later errors are dropped, so the summary names the first cause.
    void fail(const std::string& error) {
        if (summary_.error.empty()) summary_.error = error;
    }

    std::optional<Plan> makePlan(int index) {
        const std::uint64_t seed = master_.next();
        Plan plan{{}, SoakRandom(seed)};
        plan.game.index = index;
        plan.game.seed = seed;
        const bool shipped = options_.levels == SoakLevels::Shipped ||
                             options_.levels == SoakLevels::Folder ||
                             (options_.levels == SoakLevels::Mix && plan.random.chance(40));
        if (shipped) {
            const int pick = plan.random.below(static_cast<int>(shelf_.levels.size()));
            SoakLevel& entry = shelf_.levels[static_cast<std::size_t>(pick)];
            if (std::string problem = readPicked(entry); !problem.empty()) {
                fail(problem);
                return std::nullopt;
            }
            plan.game.level = entry;
            return plan;
        }
        RandomLevel made =
            makeRandomLevel(plan.random, work_->path(), "game-" + std::to_string(index));
        if (!made.error.empty()) {
            fail("a random level could not be made: " + made.error);
            return std::nullopt;
        }
        // Played at a level number opening each number of slots in turn.
        const int step = plan.random.below(static_cast<int>(slotSteps_.size()));
        plan.game.level = {"random", made.file, made.level,
                           slotSteps_[static_cast<std::size_t>(step)]};
        return plan;
    }

    // Counts the game, then settles where a random level's files end up: kept if the game is
    // listed, removed if not, so they do not pile up over a long run.
    void finish(SoakGame& game, const std::function<void(const SoakGame&)>& afterGame) {
        ++summary_.games;
        summary_.frames += game.frames;
        const bool random = game.level.name == "random";
        if (!random) ++summary_.shippedGames;
        switch (game.end) {
            case GameEnd::Won:
                ++summary_.won;
                break;
            case GameEnd::Lost:
                ++summary_.lost;
                break;
            case GameEnd::Restarted:
                ++summary_.restarted;
                break;
            case GameEnd::Stuck:
                ++summary_.stuck;
                break;
        }
        bool keep = false;
        if (!game.problems.empty()) {
            ++summary_.violationGames;
            // Tested before the push: with 99 games listed this one is kept, with 100 it is only
            // counted.
            keep = summary_.violations.size() < kListedGames;
        }
        const bool listStuck =
            game.end == GameEnd::Stuck && summary_.stuckGames.size() < kListedGames;
        // The level's file is still there for the caller to look at.
        if (afterGame) afterGame(game);
        // Comes before the pushes because keepLevel changes the path in game; the listed copies,
        // and the replay commands made from them, then name the kept file.
        if (random && (keep || listStuck)) keepLevel(game);
        if (keep) summary_.violations.push_back(game);
        if (listStuck) summary_.stuckGames.push_back(game);
        if (random && !(keep || listStuck)) removeRandomLevel(game.level.file);
    }

    // Moves a random level's files to the keep folder, where its replay finds it.
    void keepLevel(SoakGame& game) {
        fs::path folder = options_.keepDir.empty()
                              ? fs::temp_directory_path() / "carpool-soak-levels"
                              : options_.keepDir;
        // A folder per seed keeps runs with different seeds apart; the same seed makes the same
        // file names again and replaces the files.
        folder /= "seed-" + std::to_string(options_.seed);
        std::error_code ec;
        fs::create_directories(folder, ec);
        const fs::path from = game.level.file.parent_path();
        const std::string stem = game.level.file.stem().string();
        for (const std::string& name : {stem + ".json", stem + "_bottom.png", stem + "_top.png"})
            fs::copy_file(from / name, folder / name, fs::copy_options::overwrite_existing, ec);
        if (ec) fail("cannot keep " + game.level.file.string() + " in " + folder.string());
        removeRandomLevel(game.level.file);
        game.level.file = folder / (stem + ".json");
    }

    const SoakOptions& options_;
    SoakSummary& summary_;
    SoakRandom master_{options_.seed};
    LevelShelf shelf_;
    std::vector<int> slotSteps_ = slotSteps();
    std::optional<TemporaryFolder> work_;
    std::optional<TemporaryFolder> saves_;
};

// Wraps the text in single quotes for a POSIX shell, where nothing inside them is expanded. A
// quote in the text closes the string, adds an escaped quote and opens it again: it's becomes
// 'it'\''s'.
std::string shellQuoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::string timedTaps(const std::vector<TapRecord>& taps) {
    std::vector<PlannedTap> planned;
    for (const TapRecord& tap : taps) planned.push_back({tap.x, tap.y, tap.frame});
    return formatTaps(planned);
}

std::string cellTaps(const std::vector<TapRecord>& taps) {
    std::vector<PlannedTap> planned;
    for (const TapRecord& tap : taps) planned.push_back({tap.x, tap.y, std::nullopt});
    return formatTaps(planned);
}

}  // namespace

nlohmann::ordered_json soakGameJson(const SoakGame& game) {
    nlohmann::ordered_json out;
    out["game"] = game.index;
    out["game_seed"] = game.seed;
    out["level"] = game.level.name;
    out["level_file"] = game.level.file.string();
    out["level_number"] = game.level.number;
    out["end"] = std::string(gameEndName(game.end));
    if (!game.stuck.empty()) out["stuck"] = game.stuck;
    out["frames"] = game.frames;
    out["taps_before_play"] = cellTaps(game.menuTaps);
    out["taps_at"] = timedTaps(game.taps);
    out["press"] = {{"button", game.press}, {"frame", game.pressFrame}};
    nlohmann::ordered_json problems = nlohmann::ordered_json::array();
    for (const SoakProblem& p : game.problems)
        problems.push_back({{"when", p.when}, {"frame", p.frame}, {"text", p.text}});
    out["problems"] = std::move(problems);
    // The play command replays the level from PLAY to the press; taps on the menu and
    // what follows the press are the session's (run the seed again for those).
    out["replay"] = replayCommand(game);
    // True when nothing lies outside what the replay plays: no tap came before PLAY and each
    // problem carries the phase name "level" that SoakWatch::report gives it. Without problems
    // all_of is true, so the menu taps alone decide.
    out["replay_covers"] = game.menuTaps.empty() &&
                           std::all_of(game.problems.begin(), game.problems.end(),
                                       [](const SoakProblem& p) { return p.when == "level"; });
    return out;
}

namespace {

std::string levelsName(const SoakOptions& options) {
    switch (options.levels) {
        case SoakLevels::Shipped:
            return "shipped";
        case SoakLevels::Random:
            return "random";
        case SoakLevels::Folder:
            return options.folder.string();
        case SoakLevels::Mix:
            break;
    }
    return "mix";
}

}  // namespace

SoakSummary runSoak(const SoakOptions& options,
                    const std::function<void(const SoakGame&)>& afterGame) {
    SoakSummary summary;
    summary.options = options;
    summary.error = checkOptions(options);
    // Run writes straight into summary and is gone before it is returned; with refused options
    // nothing is played and the counts stay 0.
    if (summary.error.empty()) Run(options, summary).play(afterGame);
    return summary;
}

std::string replayCommand(const SoakGame& game) {
    return "carpool-tool play " + shellQuoted(game.level.file.string()) + " --level-number " +
           std::to_string(game.level.number) + " --taps-at " + shellQuoted(timedTaps(game.taps));
}

nlohmann::ordered_json soakSummaryJson(const SoakSummary& summary) {
    nlohmann::ordered_json out;
    if (!summary.error.empty()) out["error"] = summary.error;
    out["seed"] = summary.options.seed;
    out["levels"] = levelsName(summary.options);
    out["games"] = summary.games;
    out["won"] = summary.won;
    out["lost"] = summary.lost;
    out["stuck"] = summary.stuck;
    out["restarted"] = summary.restarted;
    out["shipped_games"] = summary.shippedGames;
    // Derived, not counted: 10 games with 4 on shelf levels give 6.
    out["random_games"] = summary.games - summary.shippedGames;
    out["frames"] = summary.frames;
    out["time_up"] = summary.timeUp;
    // The full count; the list below stops at kListedGames, so 150 games with problems give 150
    // here and 100 entries there.
    out["violations"] = summary.violationGames;
    nlohmann::ordered_json violations = nlohmann::ordered_json::array();
    for (const SoakGame& game : summary.violations) violations.push_back(soakGameJson(game));
    out["violation_games"] = std::move(violations);
    nlohmann::ordered_json stuck = nlohmann::ordered_json::array();
    for (const SoakGame& game : summary.stuckGames) stuck.push_back(soakGameJson(game));
    out["stuck_games"] = std::move(stuck);
    return out;
}

}  // namespace carpool::play
