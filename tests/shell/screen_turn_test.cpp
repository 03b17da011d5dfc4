// The screen turned while the game runs (a phone turned on its side, a desktop window
// dragged from portrait to landscape and back): every panel's buttons stay on the screen,
// inside its safe area and tappable where they are drawn, and come back to where they were.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/ui_layout.hpp"
#include "platform/ui/ui_raycast.hpp"
#include "shell/developer_build.hpp"
#include "support/game_scene_run.hpp"

namespace carpool {
namespace {

using testing::BoardLayout;
using testing::GameSceneRun;

struct Shape {
    const char* name;
    int width;
    int height;
    // Insets of the safe area: left, bottom, right, top.
    glm::vec4 insets{0.0f};
};

// A phone upright with a notch and a home bar, the same phone on its side, and a desktop
// window of each shape.
const Shape kUpright{"phone upright", 1170, 2532, {0.0f, 102.0f, 0.0f, 141.0f}};
const Shape kOnItsSide{"phone on its side", 2532, 1170, {141.0f, 63.0f, 141.0f, 0.0f}};
const Shape kWideWindow{"landscape window", 1280, 720};
const Shape kTallWindow{"portrait window", 720, 1280};

class ScreenTurns : public ::testing::Test {
  protected:
    // A developer's build, whose menu has the DEV button and its panel.
    ScreenTurns() : wasDeveloperBuild_(developerBuild()) { setDeveloperBuild(true); }
    ~ScreenTurns() override { setDeveloperBuild(wasDeveloperBuild_); }
    void turnTo(const Shape& shape) {
        setScreen(shape);
        run.frame();
    }
    // The screen's shape before start-up.
    void setScreen(const Shape& shape) {
        platform::Screen& screen = run.engine->screen();
        screen.resize(shape.width, shape.height);
        screen.safeX = shape.insets.x;
        screen.safeY = shape.insets.y;
        screen.safeWidth = static_cast<float>(shape.width) - shape.insets.x - shape.insets.z;
        screen.safeHeight = static_cast<float>(shape.height) - shape.insets.y - shape.insets.w;
    }
    platform::ScreenRect rectOf(const std::string& path) {
        const platform::GameObject* object = run.canvasObject(path);
        EXPECT_NE(object, nullptr) << path;
        if (!object) return {};
        return platform::screenRectOf(*object, run.screenSize()).value_or(platform::ScreenRect{});
    }
    // Each button lies whole in the safe area, at least a finger wide, and a tap at its
    // middle reaches it and nothing drawn over it.
    void expectOnScreenAndTappable(const std::vector<std::string>& buttons, const Shape& shape) {
        const platform::Screen& screen = run.engine->screen();
        const platform::ScreenRect safe{
            {screen.safeX, screen.safeY},
            {screen.safeX + screen.safeWidth, screen.safeY + screen.safeHeight}};
        for (const std::string& path : buttons) {
            SCOPED_TRACE(path + " on a " + shape.name);
            const platform::ScreenRect r = rectOf(path);
            EXPECT_TRUE(run.shown(path));
            EXPECT_GE(r.min.x, safe.min.x - 0.5f);
            EXPECT_GE(r.min.y, safe.min.y - 0.5f);
            EXPECT_LE(r.max.x, safe.max.x + 0.5f);
            EXPECT_LE(r.max.y, safe.max.y + 0.5f);
            EXPECT_GT(r.size().y, 0.02f * static_cast<float>(screen.height));
            const glm::vec2 middle{r.center().x, static_cast<float>(screen.height) - r.center().y};
            EXPECT_EQ(platform::raycastUi(*run.engine, middle), run.canvasObject(path));
        }
    }
    // On its side and back: on screen and tappable each time, and where it was after.
    void turnAndBack(const std::vector<std::string>& buttons) {
        std::vector<platform::ScreenRect> before;
        for (const std::string& path : buttons) before.push_back(rectOf(path));
        for (const Shape* shape : {&kOnItsSide, &kUpright}) {
            turnTo(*shape);
            expectOnScreenAndTappable(buttons, *shape);
        }
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            SCOPED_TRACE(buttons[i]);
            const platform::ScreenRect now = rectOf(buttons[i]);
            EXPECT_NEAR(now.min.x, before[i].min.x, 0.01f);
            EXPECT_NEAR(now.min.y, before[i].min.y, 0.01f);
            EXPECT_NEAR(now.max.x, before[i].max.x, 0.01f);
            EXPECT_NEAR(now.max.y, before[i].max.y, 0.01f);
        }
    }
    // Presses a button on a screen of this shape, the screen turned there first.
    void pressOn(const Shape& shape, const std::string& path) {
        turnTo(shape);
        run.pressButton(path);
    }

    const bool wasDeveloperBuild_;
    GameSceneRun run;
};

BoardLayout oneCarLevel() {
    BoardLayout layout;
    layout.rows = {"R"};
    layout.columns = {"RRR"};
    return layout;
}

TEST_F(ScreenTurns, EveryPanelsButtonsStayOnScreenAndTappableThroughATurnAndBack) {
    setScreen(kUpright);
    ASSERT_NO_FATAL_FAILURE(run.start(oneCarLevel()));
    run.runFor(1.0f);
    const std::vector<std::string> menu{"MenuPanel/pan_safeArea/PlayButton",
                                        "MenuPanel/pan_safeArea/SettingsButton",
                                        "MenuPanel/pan_safeArea/DevButton"};
    turnAndBack(menu);

    // Each panel is opened with the screen on its side, then turned back and forth.
    ASSERT_NO_FATAL_FAILURE(pressOn(kOnItsSide, "MenuPanel/pan_safeArea/SettingsButton"));
    run.runFor(0.5f);
    turnTo(kUpright);
    turnAndBack(
        {"SettingsPanel/pan_safeArea/ColourBlindToggle", "SettingsPanel/pan_safeArea/CloseButton"});
    ASSERT_NO_FATAL_FAILURE(pressOn(kWideWindow, "SettingsPanel/pan_safeArea/CloseButton"));
    expectOnScreenAndTappable(menu, kWideWindow);

    ASSERT_NO_FATAL_FAILURE(pressOn(kWideWindow, "MenuPanel/pan_safeArea/DevButton"));
    run.runFor(0.5f);
    turnTo(kUpright);
    turnAndBack({"DevPanel/pan_safeArea/LevelInput", "DevPanel/pan_safeArea/ChangeLevelButton",
                 "DevPanel/pan_safeArea/ResetButton", "DevPanel/pan_safeArea/CloseButton"});
    ASSERT_NO_FATAL_FAILURE(pressOn(kOnItsSide, "DevPanel/pan_safeArea/CloseButton"));

    ASSERT_NO_FATAL_FAILURE(pressOn(kOnItsSide, "MenuPanel/pan_safeArea/PlayButton"));
    run.runFor(0.5f);
    turnTo(kUpright);
    turnAndBack({"GamePanel/pan_safeArea/RestartButton", "GamePanel/pan_safeArea/HintButton"});

    // The one car, tapped on its side, wins; the win panel's NEXT through a turn.
    turnTo(kOnItsSide);
    ASSERT_NO_FATAL_FAILURE(run.tapCell(0, 0));
    ASSERT_TRUE(run.runUntil([&] { return run.shown("WinPanel/pan_safeArea/NextButton/Button"); },
                             60 * 10));
    ASSERT_TRUE(run.runUntilRest());
    run.runFor(1.0f);  // the last part has popped in
    turnTo(kUpright);
    turnAndBack({"WinPanel/pan_safeArea/NextButton/Button"});
    ASSERT_NO_FATAL_FAILURE(pressOn(kTallWindow, "WinPanel/pan_safeArea/NextButton/Button"));
    ASSERT_EQ(run.game.awaitReload(), "");
    run.runFor(1.0f);  // the fade has gone
    expectOnScreenAndTappable(menu, kTallWindow);
}

TEST_F(ScreenTurns, TheLosePanelsButtonStaysOnScreenAndTappableThroughATurnAndBack) {
    // A blue car with no blue passenger takes the only open slot: lost.
    BoardLayout layout;
    layout.rows = {"B"};
    layout.columns = {"RRR"};
    layout.needLevels = {1};
    setScreen(kUpright);
    ASSERT_NO_FATAL_FAILURE(run.play(layout));
    ASSERT_NO_FATAL_FAILURE(run.tapCell(0, 0));
    ASSERT_TRUE(run.runUntil([&] { return run.shown("LosePanel/pan_safeArea/RetryButton/Button"); },
                             60 * 10));
    ASSERT_TRUE(run.runUntilRest());
    run.runFor(1.0f);
    turnAndBack({"LosePanel/pan_safeArea/RetryButton/Button"});
    ASSERT_NO_FATAL_FAILURE(pressOn(kOnItsSide, "LosePanel/pan_safeArea/RetryButton/Button"));
    ASSERT_EQ(run.game.awaitReload(), "");
}

}  // namespace
}  // namespace carpool
