// Level start and end on the framework root: the play flag, the events, the level raise
// and save on a win, the delayed win and lose panels, and the reload behind a fade.

#include <limits>

#include "shell/event_script.hpp"
#include "shell/fade_script.hpp"
#include "shell/panel_manager.hpp"
#include "shell/save_file.hpp"
#include "shell_fixture.hpp"

namespace carpool {
namespace {

using testing_support::ShellTest;
namespace fs = std::filesystem;

class GameFlow : public ShellTest {
  protected:
    // startUp() has to come first, as the tests need the scene and its PanelManager. The end
    // listener notes the level at the moment of the event, which lets a test tell whether the
    // level was raised before or after it.
    void SetUp() override {
        startUp();
        ASSERT_NE(PanelManager::manager, nullptr);
        onStartId = Kivo::onStart.add([this] { ++starts; });
        Kivo::onEnd.add([this](bool win) { ends.push_back({win, Kivo::GetLevel()}); });
    }

    // A panel that cannot be found counts as not shown. The check reads the panel's own active
    // flag, not that of its parents.
    bool shown(const std::string& panel) const {
        platform::GameObject* object = engine->root(canvasIndex())->find(panel);
        return object && object->activeSelf();
    }
    // The index is looked up on every call because a reload rebuilds the scene and an old one
    // might no longer fit.
    std::size_t canvasIndex() const {
        for (std::size_t i = 0; i < engine->rootCount(); ++i) {
            if (engine->root(i)->name() == "Canvas") return i;
        }
        return 0;
    }
    // The path must lead to an existing object with a TextLabel, as neither lookup is checked for
    // null.
    std::string label(const std::string& path) const {
        return engine->root(canvasIndex())->find(path)->getComponent<platform::TextLabel>()->text;
    }

    struct End {
        bool win;
        int levelSeen;
    };
    int starts = 0;
    std::vector<End> ends;
    platform::ListenerId onStartId = 0;
};

TEST_F(GameFlow, StartGameEntersPlayOnceAndSwapsMenuForGame) {
    EXPECT_TRUE(shown("MenuPanel"));
    EXPECT_FALSE(shown("GamePanel"));
    Kivo::StartGame(true);
    // The second call finds the game already running and must not raise the event again.
    Kivo::StartGame(true);
    EXPECT_TRUE(Kivo::IsGame());
    EXPECT_EQ(starts, 1);
    EXPECT_FALSE(shown("MenuPanel"));
    EXPECT_TRUE(shown("GamePanel"));
    EXPECT_TRUE(shown("LevelPanel"));
    EXPECT_TRUE(shown("CoinsPanel"));
}

TEST_F(GameFlow, StartGameWithoutPanelLeavesThePanelsAlone) {
    Kivo::StartGame(false);
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(shown("MenuPanel"));
    EXPECT_FALSE(shown("GamePanel"));
}

TEST_F(GameFlow, WinRaisesTheLevelAfterTheEventSavesAndShowsTheWinPanelASecondLater) {
    Kivo::SaveData->level = 4;
    Kivo::StartGame(true);
    Kivo::EndGame(true, 1.0f, false, true);

    ASSERT_EQ(ends.size(), 1u);
    EXPECT_TRUE(ends[0].win);
    EXPECT_EQ(ends[0].levelSeen, 4);  // subscribers see the level that was played
    EXPECT_FALSE(Kivo::IsGame());
    // The order on a win is event, raise, save: the listener saw 4, while memory and the file both
    // hold 5 as soon as EndGame returns.
    EXPECT_EQ(Kivo::GetLevel(), 5);
    EXPECT_EQ(loadSaveFile(saveFile()).level, 5);

    driver->runFor(0.9f);
    EXPECT_FALSE(shown("WinPanel"));
    EXPECT_TRUE(shown("GamePanel"));
    driver->runFor(0.11f);
    EXPECT_TRUE(shown("WinPanel"));
    EXPECT_FALSE(shown("GamePanel"));
    EXPECT_FALSE(shown("LevelPanel"));
    driver->step();  // the label is written before its first frame
    // Levels count from 0 and are shown from 1. The win has already raised 4 to 5, so the label
    // shows the current value as it is.
    EXPECT_EQ(label("WinPanel/pan_safeArea/LevelLabel"), "LEVEL 5 COMPLETED!");
}

TEST_F(GameFlow, LossKeepsLevelAndFileAndShowsTheLosePanelHalfASecondLater) {
    Kivo::SaveData->level = 4;
    Kivo::StartGame(true);
    Kivo::EndGame(false, 0.5f, false, true);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_FALSE(ends[0].win);
    EXPECT_EQ(Kivo::GetLevel(), 4);
    EXPECT_FALSE(fs::exists(saveFile()));
    driver->runFor(0.45f);
    EXPECT_FALSE(shown("LosePanel"));
    driver->runFor(0.06f);
    EXPECT_TRUE(shown("LosePanel"));
    driver->step();
    // A loss leaves the level at 4, so this label has to add one to name the same level 5 as the
    // win panel would.
    EXPECT_EQ(label("LosePanel/pan_safeArea/LevelLabel"), "LEVEL 5 FAILED!");
}

// The panel delay and the reload fade run on real time, so a paused game still moves on.
TEST_F(GameFlow, PanelDelayAndReloadFadeCountRealTimeWhileTheGameIsPaused) {
    // With the time scale at 0 game time stands still, so a delay or fade counted in game time
    // would not end.
    engine->time().timeScale = 0.0f;
    Kivo::StartGame(true);
    Kivo::EndGame(false, 0.5f, false, true);
    driver->runFor(0.45f);
    EXPECT_FALSE(shown("LosePanel"));
    driver->runFor(0.06f);
    EXPECT_TRUE(shown("LosePanel"));

    int loads = 0;
    engine->sceneLoaded.add([&](int) { ++loads; });
    PanelManager::manager->ReloadScene(false);
    driver->runFor(0.375f + 1.0f / 30.0f);
    EXPECT_EQ(loads, 1);
}

TEST_F(GameFlow, EndRules) {
    struct Case {
        const char* what;
        bool startFirst;
        bool forceEnd;
        bool openPanel;
        float delay;
        int endsRaised;
        int levelAfter;
        bool panelAtOnce;
    };
    // Each case starts from level 0 without a save file, so a levelAfter of 1 means that the win
    // counted and was saved. The panel is checked right after the call and again 1.5 s later, so
    // one that opens late fails too.
    for (Case c : {
             Case{"end while idle is ignored", false, false, true, 0.0f, 0, 0, false},
             Case{"forced end while idle", false, true, true, 0.0f, 1, 1, true},
             Case{"no panel still raises and saves", true, false, false, 0.0f, 1, 1, false},
             Case{"zero delay shows in the call", true, false, true, 0.0f, 1, 1, true},
         }) {
        SCOPED_TRACE(c.what);
        ends.clear();
        Kivo::SaveData = SaveData{};
        // Removing the file keeps a save from the case before from passing as this one's.
        fs::remove(saveFile());
        // Going back to the menu hides a win panel that the previous case may have left open.
        PanelManager::manager->MenuPanel();
        if (c.startFirst) Kivo::StartGame(true);
        Kivo::EndGame(true, c.delay, c.forceEnd, c.openPanel);
        EXPECT_EQ(static_cast<int>(ends.size()), c.endsRaised);
        EXPECT_EQ(Kivo::GetLevel(), c.levelAfter);
        EXPECT_EQ(fs::exists(saveFile()), c.levelAfter == 1);
        EXPECT_EQ(shown("WinPanel"), c.panelAtOnce);
        driver->runFor(1.5f);
        EXPECT_EQ(shown("WinPanel"), c.panelAtOnce);
        EXPECT_FALSE(Kivo::IsGame());
    }
    // A second end of the same level does nothing.
    ends.clear();
    Kivo::StartGame(true);
    Kivo::EndGame(false, 0.0f, false, true);
    // The first end has cleared the play flag, so this win is ignored even though it contradicts
    // the loss before it.
    Kivo::EndGame(true, 0.0f, false, true);
    EXPECT_EQ(ends.size(), 1u);
}

TEST_F(GameFlow, WinAtTheLargestLevelDoesNotWrap) {
    // Adding one here would overflow a signed 32-bit number, so the level has to stay where it is.
    Kivo::SaveData->level = std::numeric_limits<int32_t>::max();
    Kivo::StartGame(false);
    Kivo::EndGame(true, 0.0f, false, false);
    EXPECT_EQ(Kivo::GetLevel(), std::numeric_limits<int32_t>::max());
}

TEST_F(GameFlow, ReloadFadesThenEmptiesTheEventsAndRebuildsTheScene) {
    PanelManager* before = PanelManager::manager;
    int loads = 0;
    engine->sceneLoaded.add([&](int) { ++loads; });
    Kivo::StartGame(true);
    PanelManager::manager->ReloadScene(false);
    // Play stops as soon as the reload is asked for, while the scene itself is replaced later,
    // behind the fade.
    EXPECT_FALSE(Kivo::IsGame());
    EXPECT_TRUE(FadeScript::fadeScript->animate);
    // Until the screen is black the scene and its subscribers stay.
    driver->runFor(0.3f);
    EXPECT_EQ(PanelManager::manager, before);
    // The one subscriber is the fixture's own from SetUp; it must last until the load and be gone
    // after it.
    EXPECT_EQ(Kivo::onStart.size(), 1u);
    ASSERT_TRUE(driver->runUntil([&] { return loads == 1; }, 60));
    EXPECT_TRUE(Kivo::onStart.empty());
    EXPECT_TRUE(Kivo::onEnd.empty());
    EXPECT_EQ(engine->activeSceneIndex(), 1);
    driver->step();
    EXPECT_TRUE(shown("MenuPanel"));
}

// The panel's one-second delay is still running when the scene is replaced. Waiting 1.5 s after
// the load goes past the moment it would have opened, for a win and for a loss.
TEST_F(GameFlow, APendingEndPanelDiesWithAReloadAndNeverShowsOverTheNextMenu) {
    for (bool win : {true, false}) {
        SCOPED_TRACE(win);
        Kivo::StartGame(true);
        Kivo::EndGame(win, 1.0f, false, true);
        int loads = 0;
        const platform::ListenerId id = engine->sceneLoaded.add([&](int) { ++loads; });
        // Retry (or next) within the delay: the fade takes less than it.
        PanelManager::manager->ReloadScene(false);
        ASSERT_TRUE(driver->runUntil([&] { return loads == 1; }, 60));
        // The listener refers to this pass's loads variable, so it must be removed before that
        // goes out of scope; the next pass's load would otherwise write to a dead variable.
        engine->sceneLoaded.remove(id);
        driver->runFor(1.5f);
        EXPECT_FALSE(shown("WinPanel"));
        EXPECT_FALSE(shown("LosePanel"));
        EXPECT_TRUE(shown("MenuPanel"));
    }
}

TEST_F(GameFlow, WithSavingSwitchedOffNothingIsWritten) {
    // The settings are copied, changed and swapped in as a new object, so whoever still holds the
    // old one sees no change.
    auto settings = std::make_shared<SettingsData>(*Kivo::Settings);
    settings->loadSettings.loadSaveData = false;
    Kivo::Settings = settings;
    Kivo::StartGame(false);
    Kivo::EndGame(true, 0.0f, false, false);
    // The win still raises the level in memory from 0 to 1; the switch stops just the writing.
    EXPECT_EQ(Kivo::GetLevel(), 1);
    EXPECT_FALSE(fs::exists(saveFile()));
}

}  // namespace
}  // namespace carpool
