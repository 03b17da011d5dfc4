// The shell's panels as the player sees them in the real game scene: buttons and cards
// with rounded corners and a round coin, the end panel's title clear of the screen's
// edges on every screen shape, and the NEXT button at rest once the win panel is shown.

#include <gtest/gtest.h>

#include <string>

#include "picture.hpp"
#include "platform/ui/ui_layout.hpp"
#include "support/game_scene_run.hpp"

namespace carpool::testing {
namespace {

using render_test::at;
using render_test::near;

// One car that three passengers fill: a level won with one tap.
BoardLayout oneCarLevel() {
    return layoutOf({"R"}, {"RRR"});
}

struct Panels {
    GameSceneRun run;

    explicit Panels(glm::ivec2 size) { run.engine->screen().resize(size.x, size.y); }

    // Wins the level and waits until the win panel has shown all its parts.
    void win() {
        ASSERT_NO_FATAL_FAILURE(run.play(oneCarLevel()));
        run.tapCell(0, 0);
        ASSERT_TRUE(run.runUntil([&] { return run.shown("WinPanel"); }, 60 * 10));
        ASSERT_TRUE(run.runUntilRest());
        run.runFor(0.5f);
    }
    platform::ScreenRect rectOf(const std::string& path) {
        const platform::GameObject* object = run.canvasObject(path);
        EXPECT_NE(object, nullptr) << path;
        if (!object) return {};
        return platform::screenRectOf(*object, run.screenSize()).value_or(platform::ScreenRect{});
    }
    platform::PixelImage picture() {
        return render_test::capture(*run.engine, glm::ivec2(run.screenSize()));
    }
};

// The pixel `in` pixels inside a corner of a screen rectangle (origin bottom-left), and
// the one as far inside the middle of its bottom edge.
glm::vec3 nearCorner(const platform::PixelImage& image, const platform::ScreenRect& r, float in) {
    return glm::vec3(image.pixel(static_cast<int>(r.min.x + in), static_cast<int>(r.min.y + in)));
}
glm::vec3 nearEdge(const platform::PixelImage& image, const platform::ScreenRect& r, float in) {
    return glm::vec3(image.pixel(static_cast<int>(r.center().x), static_cast<int>(r.min.y + in)));
}

TEST(PanelsPicture, ButtonsAndCardsHaveRoundCornersAndTheCoinIsRound) {
    Panels panels({720, 1280});
    ASSERT_NO_FATAL_FAILURE(panels.run.start(oneCarLevel()));
    panels.run.runFor(1.0f);
    const platform::PixelImage menu = panels.picture();
    if (menu.width() == 0) GTEST_SKIP() << "no offscreen GL context here";
    // The coin of the balance: a disc, gold within, the sky at its box's corners.
    auto gold = [](glm::vec3 c) { return c.r > c.b + 0.3f && c.g > c.b + 0.2f; };
    const platform::ScreenRect coin = panels.rectOf("CoinsPanel/pan_safeArea/CoinIcon");
    const glm::vec2 within = coin.center() + glm::vec2(0.2f, -0.2f) * coin.size();
    EXPECT_TRUE(
        gold(glm::vec3(menu.pixel(static_cast<int>(within.x), static_cast<int>(within.y)))));
    for (glm::vec2 corner : {coin.min, coin.max, glm::vec2(coin.min.x, coin.max.y)}) {
        const glm::vec2 p = corner + glm::sign(coin.center() - corner) * 0.1f * coin.size();
        EXPECT_FALSE(gold(glm::vec3(menu.pixel(static_cast<int>(p.x), static_cast<int>(p.y)))));
    }

    panels.run.pressButton("MenuPanel/pan_safeArea/SettingsButton");
    panels.run.runFor(1.0f);
    const platform::PixelImage settings = panels.picture();
    for (const char* path :
         {"SettingsPanel/pan_safeArea/Card", "SettingsPanel/pan_safeArea/CloseButton",
          "SettingsPanel/pan_safeArea/ColourBlindToggle"}) {
        SCOPED_TRACE(path);
        const platform::ScreenRect r = panels.rectOf(path);
        // Along the bottom edge it is the element's colour; at its corner what lies behind.
        const glm::vec3 edge = nearEdge(settings, r, 2.0f);
        EXPECT_FALSE(near(nearCorner(settings, r, 2.0f), edge, 0.05f));
        EXPECT_TRUE(near(nearEdge(settings, r, 4.0f), edge, 0.05f));
    }
}

TEST(PanelsPicture, TheWinTitleKeepsClearOfTheScreenEdgesOnEveryShape) {
    for (glm::ivec2 size : {glm::ivec2(720, 1280), {720, 1560}, {1280, 720}, {600, 1280}}) {
        SCOPED_TRACE(std::to_string(size.x) + " x " + std::to_string(size.y));
        Panels panels(size);
        ASSERT_NO_FATAL_FAILURE(panels.win());
        const platform::PixelImage image = panels.picture();
        if (image.width() == 0) GTEST_SKIP() << "no offscreen GL context here";
        // The title's white glyphs, in the rows of its box.
        const platform::ScreenRect title = panels.rectOf("WinPanel/pan_safeArea/LevelLabel");
        int left = size.x, right = -1;
        for (int y = static_cast<int>(title.min.y); y < static_cast<int>(title.max.y); ++y) {
            for (int x = 0; x < size.x; ++x) {
                if (render_test::whitish(glm::vec3(image.pixel(x, y)))) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
        }
        ASSERT_GE(right, left) << "no title drawn";
        EXPECT_GT(left, 0.06f * static_cast<float>(size.x));
        EXPECT_LT(right, 0.94f * static_cast<float>(size.x));
    }
}

TEST(PanelsPicture, TheNextButtonIsAtRestOnceTheWinPanelIsShown) {
    Panels panels({720, 1280});
    ASSERT_NO_FATAL_FAILURE(panels.win());
    const std::string next = "WinPanel/pan_safeArea/NextButton";
    const platform::ScreenRect shown = panels.rectOf(next);
    // The authored size of the big buttons at this screen's canvas scale of one.
    EXPECT_NEAR(shown.size().x, 400.0f, 0.5f);
    EXPECT_NEAR(shown.size().y, 130.0f, 0.5f);
    for (int frame = 0; frame < 180; ++frame) {
        panels.run.frame();
        const platform::ScreenRect now = panels.rectOf(next);
        ASSERT_NEAR(now.size().x, shown.size().x, 0.01f) << "frame " << frame;
        ASSERT_NEAR(now.min.y, shown.min.y, 0.01f) << "frame " << frame;
    }
}

}  // namespace
}  // namespace carpool::testing
