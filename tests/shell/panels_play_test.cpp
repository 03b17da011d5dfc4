// The panels as a player meets them in the real game scene: the developer panel's level
// box takes typed digits and SET LEVEL moves the player to that level, the settings
// panel switches the colour-blind symbols, buttons spring under the finger, the win
// panel reveals its parts in turn, labels wear their styles and everything stays
// inside the screen's safe area.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/audio/audio.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/ui_components.hpp"
#include "platform/ui/ui_layout.hpp"
#include "shell/colour_blind_mode.hpp"
#include "shell/developer_build.hpp"
#include "shell/game_sounds.hpp"
#include "shell/preferences.hpp"
#include "support/game_scene_run.hpp"

namespace carpool {
namespace {

using testing::BoardLayout;
using testing::GameSceneRun;

// One car that three passengers fill: a level won with one tap.
BoardLayout oneCarLevel(int level = 1) {
    BoardLayout layout;
    layout.rows = {"R"};
    layout.columns = {"RRR"};
    layout.level = level;
    return layout;
}

class PanelsInPlay : public ::testing::Test {
  protected:
    // This run's data folder; a developer's build, whose menu has the DEV button.
    PanelsInPlay() : wasDeveloperBuild_(developerBuild()) {
        ColourBlindMode::reload();
        setDeveloperBuild(true);
    }
    ~PanelsInPlay() override {
        setDeveloperBuild(wasDeveloperBuild_);
        std::error_code ignored;
        std::filesystem::remove(preferencesPath(), ignored);
        ColourBlindMode::reload();
    }
    // Screen rectangle of a canvas object, in pixels from the bottom-left corner.
    platform::ScreenRect rectOf(const std::string& path) {
        platform::GameObject* object = run.canvasObject(path);
        EXPECT_NE(object, nullptr) << path;
        if (!object) return {};
        return platform::screenRectOf(*object, run.screenSize()).value_or(platform::ScreenRect{});
    }
    // Pointer position (from the top) of a canvas object's centre.
    glm::vec2 pointerAt(const std::string& path) {
        const glm::vec2 c = rectOf(path).center();
        return {c.x, run.screenSize().y - c.y};
    }
    void type(const std::string& text) {
        run.engine->input().typeText(text);
        run.frame();
    }
    void press(platform::Key key) {
        run.engine->input().pressKey(key);
        run.frame();
    }
    // Runs until the game scene was loaded anew and its panels are set up.
    void untilReloaded() {
        const platform::GameObject* before = run.canvasObject("MenuPanel");
        ASSERT_TRUE(run.runUntil(
            [&] {
                const platform::GameObject* now = run.canvasObject("MenuPanel");
                return now && now != before && now->activeInHierarchy();
            },
            600));
        run.frame();
    }

    GameSceneRun run;

  private:
    bool wasDeveloperBuild_;
};

TEST_F(PanelsInPlay, TheDeveloperPanelsLevelBoxTakesTypedDigitsAndSetLevelMovesThePlayerThere) {
    ASSERT_NO_FATAL_FAILURE(run.start(oneCarLevel(2)));
    EXPECT_EQ(run.labelText("LevelPanel/pan_safeArea/LevelLabel"), "LEVEL 2");
    run.pressButton("MenuPanel/pan_safeArea/DevButton");
    ASSERT_TRUE(run.shown("DevPanel"));

    run.pressButton("DevPanel/pan_safeArea/LevelInput");
    type("1x");  // the box takes digits only
    type("24");
    press(platform::Key::Backspace);
    EXPECT_EQ(run.labelText("DevPanel/pan_safeArea/LevelInput/Text"), "12|");
    press(platform::Key::Enter);
    EXPECT_EQ(run.labelText("DevPanel/pan_safeArea/LevelInput/Text"), "12");

    run.pressButton("DevPanel/pan_safeArea/ChangeLevelButton");
    EXPECT_EQ(Kivo::GetLevel(), 11);
    ASSERT_NO_FATAL_FAILURE(untilReloaded());
    EXPECT_TRUE(run.shown("MenuPanel"));
    EXPECT_EQ(run.labelText("LevelPanel/pan_safeArea/LevelLabel"), "LEVEL 12");
    EXPECT_EQ(run.savedRecord().level, 1);  // not saved by itself
}

TEST(PanelsOfABuild, OnlyADevelopersBuildShowsTheDevButtonOnTheMenu) {
    const bool wasDeveloperBuild = developerBuild();
    for (bool developer : {false, true}) {
        SCOPED_TRACE(developer ? "developer's build" : "player's build");
        setDeveloperBuild(developer);
        GameSceneRun game;
        ASSERT_NO_FATAL_FAILURE(game.start(oneCarLevel()));
        ASSERT_TRUE(game.shown("MenuPanel"));
        const platform::GameObject* dev = game.canvasObject("MenuPanel/pan_safeArea/DevButton");
        ASSERT_NE(dev, nullptr);
        EXPECT_EQ(dev->activeInHierarchy(), developer);
        const platform::GameObject* play = game.canvasObject("MenuPanel/pan_safeArea/PlayButton");
        ASSERT_NE(play, nullptr);
        EXPECT_TRUE(play->activeInHierarchy());
    }
    setDeveloperBuild(wasDeveloperBuild);
}

TEST_F(PanelsInPlay, AnEmptyLevelBoxChangesNothingAndResetDataStartsTheRecordOver) {
    ASSERT_NO_FATAL_FAILURE(run.start(oneCarLevel(5), 40));
    run.pressButton("MenuPanel/pan_safeArea/DevButton");
    run.pressButton("DevPanel/pan_safeArea/ChangeLevelButton");
    run.runFor(1.0f);
    EXPECT_EQ(Kivo::GetLevel(), 4);
    EXPECT_TRUE(run.shown("DevPanel"));  // nothing changed, nothing reloads

    run.pressButton("DevPanel/pan_safeArea/ResetButton");
    ASSERT_NO_FATAL_FAILURE(untilReloaded());
    EXPECT_EQ(run.labelText("LevelPanel/pan_safeArea/LevelLabel"), "LEVEL 1");
    EXPECT_EQ(run.labelText("CoinsPanel/pan_safeArea/CoinLabel"), "0");
}

TEST_F(PanelsInPlay, EachSettingsToggleSwitchesItsSettingShowsItAndKeepsItInPreferences) {
    struct Case {
        const char* name;
        bool initially;
        bool (*inFile)(const Preferences&);
        bool (*inUse)();
    };
    const Case cases[] = {
        {"Sound", true, [](const Preferences& p) { return p.sound; }, GameSounds::SoundOn},
        {"Music", true, [](const Preferences& p) { return p.music; },
         [] { return platform::audio().musicPlaying(); }},
        {"ColourBlind", false, [](const Preferences& p) { return p.colourBlind; },
         ColourBlindMode::enabled},
    };
    ASSERT_NO_FATAL_FAILURE(run.start(oneCarLevel()));
    run.pressButton("MenuPanel/pan_safeArea/SettingsButton");
    ASSERT_TRUE(run.shown("SettingsPanel"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string toggle = std::string("SettingsPanel/pan_safeArea/") + c.name + "Toggle";
        EXPECT_EQ(run.labelText(toggle + "/Caption"), c.initially ? "ON" : "OFF");
        EXPECT_EQ(c.inUse(), c.initially);
        for (bool flipped : {!c.initially, c.initially}) {
            run.pressButton(toggle);
            EXPECT_EQ(run.labelText(toggle + "/Caption"), flipped ? "ON" : "OFF");
            EXPECT_EQ(c.inUse(), flipped);
            EXPECT_EQ(c.inFile(loadPreferencesFile(preferencesPath())), flipped);
        }
    }
    // With the sound off, a button press is silent.
    run.pressButton("SettingsPanel/pan_safeArea/SoundToggle");
    const std::size_t heard = run.device->audio.started().size();
    run.pressButton("SettingsPanel/pan_safeArea/CloseButton");
    EXPECT_EQ(run.device->audio.started().size(), heard);
    EXPECT_TRUE(run.shown("MenuPanel"));
    EXPECT_FALSE(run.shown("SettingsPanel"));
}

TEST_F(PanelsInPlay, PlaySpringsUnderTheFingerAndStartsTheLevelOnRelease) {
    ASSERT_NO_FATAL_FAILURE(run.start(oneCarLevel()));
    const std::string play = "MenuPanel/pan_safeArea/PlayButton";
    const float rest = rectOf(play).size().x;
    const glm::vec2 finger = pointerAt(play);
    // Once the opening fade no longer covers it.
    ASSERT_TRUE(run.runUntil(
        [&] {
            const platform::GameObject* hit = platform::raycastUi(*run.engine, finger);
            return hit && hit == run.canvasObject(play);
        },
        300));
    run.driver->pointerDown(finger);
    run.runFor(0.2f);
    EXPECT_NEAR(rectOf(play).size().x, rest * 0.875f, 0.01f);
    EXPECT_FALSE(Kivo::IsGame());
    run.driver->pointerUp(finger);
    run.frame();
    EXPECT_TRUE(Kivo::IsGame());
    EXPECT_TRUE(run.shown("GamePanel"));
}

TEST_F(PanelsInPlay, TheWinPanelRevealsTitleCoinsAndNextInTurnAndNextGoesOn) {
    ASSERT_NO_FATAL_FAILURE(run.play(oneCarLevel(3)));
    run.tapCell(0, 0);
    ASSERT_TRUE(run.runUntil([&] { return run.shown("WinPanel"); }, 60 * 10));
    const std::string title = "WinPanel/pan_safeArea/LevelLabel";
    const std::string coins = "WinPanel/pan_safeArea/CoinsWonLabel";
    const std::string next = "WinPanel/pan_safeArea/NextButton";
    EXPECT_TRUE(run.shown(title));
    EXPECT_FALSE(run.shown(coins));
    EXPECT_FALSE(run.shown(next));
    run.runFor(0.13f);
    EXPECT_TRUE(run.shown(coins));
    EXPECT_FALSE(run.shown(next));
    run.runFor(0.125f);
    ASSERT_TRUE(run.shown(next));
    EXPECT_LT(rectOf(next).size().x, 400.0f);  // popping in, not at full size yet
    run.runFor(0.3f);
    EXPECT_EQ(run.labelText(title), "LEVEL 3 COMPLETED!");
    EXPECT_EQ(run.labelText(coins), "10");
    run.pressButton(next);
    ASSERT_NO_FATAL_FAILURE(untilReloaded());
    EXPECT_EQ(run.labelText("LevelPanel/pan_safeArea/LevelLabel"), "LEVEL 4");
}

TEST_F(PanelsInPlay, LabelsWearTheirStylesAndEverythingStaysInTheSafeArea) {
    // A tall phone with a notch at the top and a home bar at the bottom.
    run.engine->screen().resize(1080, 2340);
    run.engine->screen().safeY = 100.0f;
    run.engine->screen().safeHeight = 2340.0f - 100.0f - 140.0f;
    ASSERT_NO_FATAL_FAILURE(run.start(oneCarLevel()));
    const platform::ScreenRect safe{{0.0f, 100.0f}, {1080.0f, 2200.0f}};
    for (const char* path :
         {"MenuPanel/pan_safeArea/PlayButton", "MenuPanel/pan_safeArea/SettingsButton",
          "MenuPanel/pan_safeArea/DevButton", "LevelPanel/pan_safeArea/LevelLabel",
          "CoinsPanel/pan_safeArea/CoinLabel", "CoinsPanel/pan_safeArea/CoinIcon"}) {
        SCOPED_TRACE(path);
        const platform::ScreenRect r = rectOf(path);
        EXPECT_TRUE(safe.contains(r.min) && safe.contains(r.max));
        EXPECT_GT(r.size().x, 0.0f);
    }
    // The title style: its size, with an outline and a shadow.
    const platform::GameObject* level = run.canvasObject("LevelPanel/pan_safeArea/LevelLabel");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->getComponent<platform::TextLabel>()->fontSize, 56.0f);
    EXPECT_TRUE(level->getComponent<platform::TextOutline>()->enabled());
    EXPECT_TRUE(level->getComponent<platform::TextShadow>()->enabled());
}

}  // namespace
}  // namespace carpool
