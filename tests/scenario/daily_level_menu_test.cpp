// The menu's DAILY button as a player meets it: it says NEW on a day not played, makes the
// date's level over many frames behind its card, plays the same level `carpool-tool
// generate --daily` makes for that date, keeps the day's best (a slower win or a loss does
// not replace it) beside the numbered levels' progress, which stays as it was, and starts
// over on the next day. The coins a daily win pays are on disk from the win, once, and a
// loss pays none. The making ends with the scene that owns it. The button sits in
// the bar under the board, clear of PLAY and of the screen's edges, on phones and in a
// landscape window.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "board/level_asset_file.hpp"
#include "content/daily/daily_level_maker.hpp"
#include "content/daily/daily_run.hpp"
#include "platform/ui/ui_layout.hpp"
#include "platform/ui/ui_raycast.hpp"
#include "shell/developer_build.hpp"
#include "shell/preferences.hpp"
#include "solver/daily_level.hpp"
#include "solver/level_shape.hpp"
#include "solver/rules_model.hpp"
#include "support/game_scene_run.hpp"
#include "support/sandboxed_command.hpp"
#include "support/temp_folder.hpp"

namespace carpool {
namespace {

using testing::BoardLayout;
using testing::GameSceneRun;

constexpr const char* kDailyButton = "MenuPanel/pan_safeArea/DailyButton";
constexpr const char* kDailyBest = "MenuPanel/pan_safeArea/DailyButton/Best";
constexpr const char* kMaking = "MenuPanel/DailyMaking";
// Days whose level takes several drafts to make, so the making shows over frames.
constexpr platform::LocalDate kTuesday{2027, 1, 5};
constexpr platform::LocalDate kWednesday{2027, 1, 6};
constexpr platform::LocalDate kSunday{2027, 1, 3};
// The numbered level the player is at, and the balance.
constexpr int kPlayerLevel = 3;
constexpr int kPlayerCoins = 40;

const SceneData& shippedScene() {
    static const SceneData data = loadSceneData(gameSceneDataPath(), platform::assets::root()).data;
    return data;
}

// A small numbered level, played in the shipped scene (the daily level's slots open by it).
BoardLayout numberedLevel() {
    BoardLayout layout;
    layout.rows = {"RRR"};
    layout.columns = {"RRR"};
    layout.level = kPlayerLevel;
    layout.needLevels = shippedScene().settings.needLevels;
    layout.midToTop = shippedScene().settings.midToTop;
    return layout;
}

solver::DailyLevel madeInOneGo(const platform::LocalDate& date) {
    platform::LogCapture quiet;  // decoding notes each image's colours
    return solver::makeDailyLevel({date.year, date.month, date.day}, solver::shapesFolder(),
                                  shippedScene().settings);
}

// The level `carpool-tool generate --daily DATE` writes, read back from its file.
std::optional<LevelScriptable> madeByTheTool(const std::string& date) {
    const testing::TempFolder folder;
    const std::string command = testing::shellQuoted(CARPOOL_TOOL) + " generate --daily " + date +
                                " -o " + testing::shellQuoted((folder / "made").string()) +
                                " >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) return std::nullopt;
    return readLevelAsset(folder / "made" / "level.json").level;
}

// What the player gets: the look, the grid, the tubes and the passengers.
void expectSameBoard(const LevelScriptable& played, const LevelScriptable& made) {
    EXPECT_EQ(played.design, made.design);
    EXPECT_TRUE(played.field_bottom == made.field_bottom);
    EXPECT_TRUE(played.field_top == made.field_top);
    EXPECT_TRUE(played.field_tube == made.field_tube);
}

std::optional<platform::ScreenRect> rectOf(GameSceneRun& run, const std::string& path) {
    const platform::GameObject* object = run.canvasObject(path);
    if (!object || !object->activeInHierarchy()) return std::nullopt;
    return platform::screenRectOf(*object, run.screenSize());
}

// The UI object a finger meets at a screen point (from the bottom left) is `path` or in it.
bool underFinger(GameSceneRun& run, glm::vec2 point, const std::string& path) {
    const platform::GameObject* target = run.canvasObject(path);
    const glm::vec2 pointer(point.x, run.screenSize().y - point.y);
    for (const platform::GameObject* o = platform::raycastUi(*run.engine, pointer); o;
         o = o->parent()) {
        if (o == target) return true;
    }
    return false;
}

// Taps that lose the daily level, found through the rules model: the first line, depth
// first, that ends lost. None when the search finds none within its bound.
std::optional<std::vector<solver::GridCell>> losingTaps(const solver::DailyLevel& daily) {
    const solver::ModelBuild build = solver::buildRulesModel(
        daily.report.level, shippedScene().settings, daily.report.levelNumber);
    if (!build.model) return std::nullopt;
    const solver::RulesModel& model = *build.model;
    const int width = model.rules().width;
    std::vector<solver::GridCell> line;
    int boards = 0;
    std::function<bool(const solver::BoardState&)> search = [&](const solver::BoardState& at) {
        const solver::Outcome outcome = model.outcome(at.words.data());
        if (outcome == solver::Outcome::Lost) return true;
        if (outcome == solver::Outcome::Won || ++boards > 100'000) return false;
        std::vector<int> cells;
        model.findCarsThatCanLeave(at.words.data(), cells);
        for (const int cell : cells) {
            solver::BoardState next{std::vector<solver::Word>(model.words())};
            if (!model.tap(at.words.data(), cell, next.words.data())) continue;
            line.push_back({cell % width, cell / width});
            if (search(next)) return true;
            line.pop_back();
        }
        return false;
    };
    if (!search(model.initialState())) return std::nullopt;
    return line;
}

// The files of a data folder as they are at this moment: what a process killed now leaves.
void copyDataFolder(const std::filesystem::path& from, const std::filesystem::path& to) {
    for (const char* name : {"save.data", "preferences.json"}) {
        if (std::filesystem::exists(from / name))
            std::filesystem::copy_file(from / name, to / name);
    }
}

DailyLevelMaker* maker(GameSceneRun& run) {
    platform::GameObject* button = run.canvasObject(kDailyButton);
    return button ? button->getComponent<DailyLevelMaker>() : nullptr;
}

class DailyMenu : public ::testing::Test {
  protected:
    void SetUp() override { forgetPreferences(); }
    void TearDown() override { forgetPreferences(); }

    // Presses DAILY and runs the frames until the daily level is being played, checking
    // each frame of the making: the card covers the screen's middle and no frame makes
    // more drafts than its share. Returns the frames the making took.
    int pressDailyUntilPlaying(GameSceneRun& run) {
        // A finger on the button, lifted in the next frame: the making starts there.
        const std::optional<platform::ScreenRect> button = rectOf(run, kDailyButton);
        if (!button) {
            ADD_FAILURE() << "no DAILY button on the screen";
            return 0;
        }
        EXPECT_TRUE(
            run.runUntil([&] { return underFinger(run, button->center(), kDailyButton); }, 600));
        run.tap({button->center().x, run.screenSize().y - button->center().y});
        int frames = 0;
        // The frame of the release made the first draft.
        int drafts = maker(run) ? maker(run)->Drafts() : 0;
        EXPECT_LE(drafts, DailyLevelMaker::kDraftsPerFrame);
        while (DailyLevelMaker* m = maker(run)) {
            if (!m->Making()) break;
            EXPECT_TRUE(underFinger(run, run.screenSize() * 0.5f, kMaking))
                << "frame " << frames << " of the making shows no card";
            run.frame();
            ++frames;
            if (maker(run) && maker(run)->Making()) {
                EXPECT_LE(maker(run)->Drafts() - drafts, DailyLevelMaker::kDraftsPerFrame);
                drafts = maker(run)->Drafts();
            }
            if (frames > solver::kDailyTries * solver::kDailyDraftsPerTry + 10) {
                ADD_FAILURE() << "the making never ends";
                break;
            }
        }
        EXPECT_TRUE(run.runUntil([&] { return run.shown("GamePanel") && Kivo::IsGame(); }, 600))
            << "the daily level does not start";
        return frames;
    }

    // Plays the daily level's winning taps, each once the board is at rest.
    void win(GameSceneRun& run, const solver::DailyLevel& daily) {
        for (const solver::GridCell& tap : daily.report.measure.solved.solution) {
            ASSERT_TRUE(run.runUntilRest());
            ASSERT_NO_FATAL_FAILURE(run.tapCell(tap.x, tap.y));
        }
        ASSERT_TRUE(
            run.runUntil([&] { return run.shown("WinPanel/pan_safeArea/NextButton"); }, 60 * 60));
    }

    // Plays the taps, each once the board is at rest, to the lose panel.
    void lose(GameSceneRun& run, const std::vector<solver::GridCell>& taps) {
        for (const solver::GridCell& tap : taps) {
            ASSERT_TRUE(run.runUntilRest());
            ASSERT_NO_FATAL_FAILURE(run.tapCell(tap.x, tap.y));
        }
        ASSERT_TRUE(
            run.runUntil([&] { return run.shown("LosePanel/pan_safeArea/RetryButton"); }, 60 * 60));
    }

    // The end panel's button, then the menu once it has settled.
    void backToMenu(GameSceneRun& run, const std::string& button) {
        run.pressButton(button);
        ASSERT_TRUE(run.runUntil([&] { return run.shown(kDailyButton) && !Kivo::IsGame(); }, 600));
        run.runFor(0.5f);
    }
};

TEST_F(DailyMenu, PlaysTheDatesLevelKeepsTheBestAndLeavesTheNumberedLevelsAlone) {
    const solver::DailyLevel daily = madeInOneGo(kTuesday);
    ASSERT_TRUE(daily.report.sketch) << daily.report.error;
    ASSERT_FALSE(daily.report.measure.solved.solution.empty());

    GameSceneRun run;
    run.device->calendar.date = kTuesday;
    ASSERT_NO_FATAL_FAILURE(run.start(numberedLevel(), kPlayerCoins));
    EXPECT_EQ(run.labelText(kDailyBest), "NEW");
    const LevelScriptable numbered = *run.gm().currentLevel;

    // Made over many frames behind the card, then played at once.
    EXPECT_GT(pressDailyUntilPlaying(run), 1);
    ASSERT_NE(run.gm().currentLevel, nullptr);
    EXPECT_TRUE(*run.gm().currentLevel == daily.report.level)
        << "the menu's daily level is not the one made in one go";
    const std::optional<LevelScriptable> tools = madeByTheTool("2027-01-05");
    ASSERT_TRUE(tools) << "carpool-tool generate --daily 2027-01-05 made nothing";
    {
        SCOPED_TRACE("against carpool-tool generate --daily 2027-01-05");
        expectSameBoard(*run.gm().currentLevel, *tools);
    }
    EXPECT_EQ(run.labelText("LevelPanel/pan_safeArea/LevelLabel"), "DAILY");
    // Its slots: those the level was made for.
    EXPECT_EQ(Kivo::GetLevel() + 1, daily.report.levelNumber);

    ASSERT_NO_FATAL_FAILURE(win(run, daily));
    EXPECT_EQ(run.labelText("WinPanel/pan_safeArea/LevelLabel"), "DAILY COMPLETED!");
    EXPECT_EQ(run.labelText("WinPanel/pan_safeArea/NextButton/Button/Caption"), "MENU");
    const DailyBest best = loadPreferencesFile(preferencesPath()).daily;
    EXPECT_EQ(best.date, "2027-01-05");
    EXPECT_TRUE(best.won);
    EXPECT_GT(best.seconds, 0);
    // The file's progress is the numbered level's.
    EXPECT_EQ(run.savedRecord().level, kPlayerLevel - 1);

    // Back on the menu: the numbered level as it was, the coins won kept, the best shown.
    ASSERT_NO_FATAL_FAILURE(backToMenu(run, "WinPanel/pan_safeArea/NextButton/Button"));
    EXPECT_EQ(run.labelText("LevelPanel/pan_safeArea/LevelLabel"), "LEVEL 3");
    EXPECT_TRUE(*run.gm().currentLevel == numbered);
    EXPECT_EQ(Kivo::GetLevel(), kPlayerLevel - 1);
    EXPECT_EQ(run.savedRecord().level, kPlayerLevel - 1);
    EXPECT_EQ(run.savedRecord().coins, kPlayerCoins + run.gm().coinEarnAmount);
    const std::string shownBest = dailyEntryText(best, "2027-01-05");
    EXPECT_EQ(shownBest.rfind("BEST ", 0), 0u) << shownBest;
    EXPECT_EQ(run.labelText(kDailyBest), shownBest);

    // Again, slower: kept once made (no making), and the faster win stays the best.
    run.pressButton(kDailyButton);
    ASSERT_TRUE(run.runUntil([&] { return run.shown("GamePanel") && Kivo::IsGame(); }, 600));
    EXPECT_TRUE(*run.gm().currentLevel == daily.report.level);
    run.runFor(static_cast<float>(best.seconds) + 5.0f);
    ASSERT_NO_FATAL_FAILURE(win(run, daily));
    EXPECT_EQ(loadPreferencesFile(preferencesPath()).daily, best);
    ASSERT_NO_FATAL_FAILURE(backToMenu(run, "WinPanel/pan_safeArea/NextButton/Button"));
    EXPECT_EQ(run.labelText(kDailyBest), shownBest);
    EXPECT_EQ(run.savedRecord().level, kPlayerLevel - 1);

    // The next day the entry is new again; the numbered level is still the player's.
    run.device->calendar.date = kWednesday;
    ASSERT_NO_FATAL_FAILURE(run.pressPlay());
    ASSERT_NO_FATAL_FAILURE(backToMenu(run, "GamePanel/pan_safeArea/RestartButton"));
    EXPECT_EQ(run.labelText(kDailyBest), "NEW");
    EXPECT_EQ(run.labelText("LevelPanel/pan_safeArea/LevelLabel"), "LEVEL 3");
}

// The coins of a daily win are saved with the win, as a numbered level's are, and once:
// a process killed on the end panel keeps them, the return to the menu does not pay them
// again, nor does a play after it; a loss pays nothing. The numbered level stays the
// player's throughout, on disk and in the next run.
TEST_F(DailyMenu, ACoinWinIsOnDiskFromTheWinAndPaidOnce) {
    const solver::DailyLevel daily = madeInOneGo(kTuesday);
    ASSERT_TRUE(daily.report.sketch) << daily.report.error;
    const std::optional<std::vector<solver::GridCell>> losing = losingTaps(daily);
    ASSERT_TRUE(losing) << "no losing line found for the daily level";

    struct Case {
        const char* name;
        std::vector<bool> wins;     // the daily's plays, one after another from the menu
        bool killedOnTheLastPanel;  // else back to the menu before the game ends
        int wonTimes;
    };
    const std::vector<Case> cases{
        {"won, killed on the win panel", {true}, true, 1},
        {"won, back to the menu", {true}, false, 1},
        {"lost, back to the menu", {false}, false, 0},
        {"lost, killed on the lose panel", {false}, true, 0},
        {"won, then lost, killed on the lose panel", {true, false}, true, 1},
        {"won twice, back to the menu", {true, true}, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        forgetPreferences();
        const testing::TempFolder afterwards;
        int coinEarnAmount = 0;
        {
            GameSceneRun run;
            run.device->calendar.date = kTuesday;
            ASSERT_NO_FATAL_FAILURE(run.start(numberedLevel(), kPlayerCoins));
            coinEarnAmount = run.gm().coinEarnAmount;
            int wonSoFar = 0;
            for (std::size_t play = 0; play < c.wins.size(); ++play) {
                if (play == 0) {
                    pressDailyUntilPlaying(run);
                } else {
                    run.pressButton(kDailyButton);
                    ASSERT_TRUE(run.runUntil(
                        [&] { return run.shown("GamePanel") && Kivo::IsGame(); }, 600));
                }
                ASSERT_TRUE(*run.gm().currentLevel == daily.report.level);
                if (c.wins[play]) {
                    ASSERT_NO_FATAL_FAILURE(win(run, daily));
                    ++wonSoFar;
                } else {
                    ASSERT_NO_FATAL_FAILURE(lose(run, *losing));
                }
                // On the end panel: the file holds the coins of every win so far, and the
                // numbered level.
                const SaveData onDisk = run.savedRecord();
                EXPECT_EQ(onDisk.coins, kPlayerCoins + wonSoFar * coinEarnAmount)
                    << "play " << play;
                EXPECT_EQ(onDisk.level, kPlayerLevel - 1) << "play " << play;
                EXPECT_EQ(run.labelText("CoinsPanel/pan_safeArea/CoinLabel"),
                          std::to_string(kPlayerCoins + wonSoFar * coinEarnAmount))
                    << "play " << play;
                const bool last = play + 1 == c.wins.size();
                if (last && c.killedOnTheLastPanel) break;
                ASSERT_NO_FATAL_FAILURE(
                    backToMenu(run, c.wins[play] ? "WinPanel/pan_safeArea/NextButton/Button"
                                                 : "LosePanel/pan_safeArea/RetryButton/Button"));
                EXPECT_EQ(run.labelText("LevelPanel/pan_safeArea/LevelLabel"), "LEVEL 3");
                EXPECT_EQ(Kivo::SaveData->coins, kPlayerCoins + wonSoFar * coinEarnAmount);
                EXPECT_EQ(run.savedRecord().coins, kPlayerCoins + wonSoFar * coinEarnAmount);
                EXPECT_EQ(run.labelText("CoinsPanel/pan_safeArea/CoinLabel"),
                          std::to_string(kPlayerCoins + wonSoFar * coinEarnAmount));
            }
            // The run ends here, on the panel or the menu, with nothing more saved.
            copyDataFolder(run.saveFile().parent_path(), afterwards.path());
        }
        if (::testing::Test::HasFatalFailure()) return;
        forgetPreferences();

        // The next start of the game, on those files.
        GameSceneRun next(afterwards.path());
        next.device->calendar.date = kTuesday;
        ASSERT_NO_FATAL_FAILURE(next.resume(numberedLevel()));
        next.runFor(0.5f);
        const int coins = kPlayerCoins + c.wonTimes * coinEarnAmount;
        ASSERT_TRUE(Kivo::SaveData);
        EXPECT_EQ(Kivo::SaveData->coins, coins);
        EXPECT_EQ(Kivo::SaveData->level, kPlayerLevel - 1);
        EXPECT_EQ(next.labelText("CoinsPanel/pan_safeArea/CoinLabel"), std::to_string(coins));
        EXPECT_EQ(next.labelText("LevelPanel/pan_safeArea/LevelLabel"), "LEVEL 3");
        const std::string entry = next.labelText(kDailyBest);
        if (c.wonTimes > 0) {
            EXPECT_EQ(entry.rfind("BEST ", 0), 0u) << entry;
        } else {
            EXPECT_EQ(entry, "NOT WON");
        }
    }
}

TEST_F(DailyMenu, TheMakingStopsWithTheSceneThatOwnsIt) {
    GameSceneRun run;
    run.device->calendar.date = kSunday;
    ASSERT_NO_FATAL_FAILURE(run.start(numberedLevel()));
    const std::optional<platform::ScreenRect> button = rectOf(run, kDailyButton);
    ASSERT_TRUE(button);
    ASSERT_TRUE(
        run.runUntil([&] { return underFinger(run, button->center(), kDailyButton); }, 600));
    run.tap({button->center().x, run.screenSize().y - button->center().y});
    ASSERT_NE(maker(run), nullptr);
    ASSERT_TRUE(maker(run)->Making());
    run.frame();
    ASSERT_TRUE(maker(run)->Making()) << "a frame made the whole level";
    ASSERT_TRUE(underFinger(run, run.screenSize() * 0.5f, kMaking));

    // The scene goes (as a reload takes it): the job goes with its button, and nothing of
    // it runs on in the next scene.
    Kivo::LoadScene(kGameScene);
    run.runFrames(3);
    ASSERT_NE(maker(run), nullptr);
    EXPECT_FALSE(maker(run)->Making());
    run.runFor(5.0f);
    EXPECT_TRUE(run.shown(kDailyButton));
    EXPECT_FALSE(run.shown(kMaking));
    EXPECT_FALSE(Kivo::IsGame());
    EXPECT_FALSE(run.shown("GamePanel"));
    EXPECT_FALSE(run.log.contains("daily level of 2027-01-03 starts"));
    EXPECT_EQ(run.labelText("LevelPanel/pan_safeArea/LevelLabel"), "LEVEL 3");
}

TEST(DailyBestResult, AWinBeatsALossAndAFasterWinASlowerOneOnTheSameDay) {
    struct Case {
        DailyBest result, best;
        bool better;
    };
    const std::vector<Case> cases{
        {{"2027-01-04", true, 50}, {}, true},                         // the first play
        {{"2027-01-04", false, 50}, {}, true},                        // a loss too
        {{"2027-01-04", true, 50}, {"2027-01-04", false, 20}, true},  // a win beats a loss
        {{"2027-01-04", false, 20}, {"2027-01-04", true, 50}, false},
        {{"2027-01-04", true, 40}, {"2027-01-04", true, 50}, true},
        {{"2027-01-04", true, 50}, {"2027-01-04", true, 50}, false},
        {{"2027-01-04", true, 60}, {"2027-01-04", true, 50}, false},
        {{"2027-01-04", false, 10}, {"2027-01-04", false, 50}, false},
        {{"2027-01-05", false, 90}, {"2027-01-04", true, 10}, true},  // another day
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result.date + (c.result.won ? " won " : " lost ") +
                     std::to_string(c.result.seconds) + " over " + c.best.date +
                     (c.best.won ? " won " : " lost ") + std::to_string(c.best.seconds));
        EXPECT_EQ(betterDailyResult(c.result, c.best), c.better);
    }
}

TEST(DailyBestResult, TheEntrySaysWhatTheDayHolds) {
    const std::vector<std::pair<DailyBest, std::string>> cases{
        {{}, "NEW"},
        {{"2027-01-03", true, 30}, "NEW"},  // yesterday's
        {{"2027-01-04", false, 30}, "NOT WON"},
        {{"2027-01-04", true, 65}, "BEST 1:05"},
        {{"2027-01-04", true, 5}, "BEST 0:05"},
        {{"2027-01-04", true, 99 * 60 + 59}, "BEST 99:59"},
        {{"2027-01-04", true, 100 * 60}, "WON"},
    };
    for (const auto& [best, text] : cases) {
        EXPECT_EQ(dailyEntryText(best, "2027-01-04"), text) << best.seconds;
    }
}

TEST(DailyBestResult, TheFileKeepsItBesideTheSwitches) {
    const testing::TempFolder folder;
    Preferences preferences;
    preferences.music = false;
    preferences.daily = {"2027-01-04", true, 83};
    ASSERT_TRUE(writePreferencesFile(folder / "preferences.json", preferences));
    EXPECT_EQ(loadPreferencesFile(folder / "preferences.json"), preferences);
    // None kept: no entry in the file, and none read back.
    preferences.daily = {};
    ASSERT_TRUE(writePreferencesFile(folder / "preferences.json", preferences));
    EXPECT_EQ(encodePreferences(preferences).find("daily"), std::string::npos);
    EXPECT_EQ(loadPreferencesFile(folder / "preferences.json"), preferences);
}

// The button on the screens the game is looked at on: inside the screen and its safe
// area's bar, clear of PLAY, of the developer's button and of the board's cells.
class DailyButtonPlace : public ::testing::TestWithParam<glm::ivec2> {
  protected:
    DailyButtonPlace() : wasDeveloperBuild_(developerBuild()) { setDeveloperBuild(true); }
    ~DailyButtonPlace() override { setDeveloperBuild(wasDeveloperBuild_); }

  private:
    const bool wasDeveloperBuild_;
};

bool overlap(const platform::ScreenRect& a, const platform::ScreenRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

TEST_P(DailyButtonPlace, SitsInTheBarUnderTheBoardClearOfTheRest) {
    GameSceneRun run;
    run.engine->screen().resize(GetParam().x, GetParam().y);
    BoardLayout layout = numberedLevel();
    layout.rows = {"RRRRRRR", "RRRRRRR", "RRRRRRR"};
    layout.columns = {"RRRRRRR", "RRRRRRR", "RRRRRRR"};
    ASSERT_NO_FATAL_FAILURE(run.start(layout));
    run.runFor(1.0f);
    const std::optional<platform::ScreenRect> daily = rectOf(run, kDailyButton);
    ASSERT_TRUE(daily);
    const glm::vec2 screen = run.screenSize();
    EXPECT_GE(daily->min.x, 0.0f);
    EXPECT_GE(daily->min.y, 0.0f);
    EXPECT_LE(daily->max.x, screen.x);
    EXPECT_LE(daily->max.y, screen.y);
    for (const char* other :
         {"MenuPanel/pan_safeArea/PlayButton", "MenuPanel/pan_safeArea/DevButton",
          "MenuPanel/pan_safeArea/SettingsButton"}) {
        SCOPED_TRACE(other);
        const std::optional<platform::ScreenRect> rect = rectOf(run, other);
        ASSERT_TRUE(rect);
        EXPECT_FALSE(overlap(*daily, *rect));
    }
    // The finger that presses it meets the button, and no car sits under it.
    EXPECT_TRUE(underFinger(run, daily->center(), kDailyButton));
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 7; ++x) {
            const glm::vec2 cell = run.screenOfCell(x, y);
            const glm::vec2 fromBottom(cell.x, screen.y - cell.y);
            EXPECT_FALSE(fromBottom.x >= daily->min.x && fromBottom.x <= daily->max.x &&
                         fromBottom.y >= daily->min.y && fromBottom.y <= daily->max.y)
                << "cell " << x << "," << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, DailyButtonPlace,
                         ::testing::Values(glm::ivec2{390, 844}, glm::ivec2{360, 800},
                                           glm::ivec2{1280, 720}),
                         [](const ::testing::TestParamInfo<glm::ivec2>& info) {
                             return std::to_string(info.param.x) + "x" +
                                    std::to_string(info.param.y);
                         });

}  // namespace
}  // namespace carpool
