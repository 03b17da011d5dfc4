// The coin counts as the player reads them in the real game scene: the number beside
// each coin on the screen, at the menu, after a win (the balance and the coins won) and
// in the next level's menu. Numbers are found by where they stand, not by their place in
// the UI's hierarchy, so a reshuffled UI still has to show them.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/ui_layout.hpp"
#include "support/game_scene_run.hpp"

namespace carpool {
namespace {

using testing::BoardLayout;
using testing::GameSceneRun;
using testing::layoutOf;

// Every shown object below `object` (itself included) with this name.
void collectShown(const platform::GameObject& object, const std::string& name,
                  std::vector<const platform::GameObject*>& out) {
    if (!object.activeInHierarchy()) return;
    if (object.name() == name) out.push_back(&object);
    for (std::size_t i = 0; i < object.childCount(); ++i) collectShown(*object.child(i), name, out);
}

// Every shown text label below `object` with its screen rectangle.
void collectShownLabels(const platform::GameObject& object, glm::vec2 screen,
                        std::vector<std::pair<std::string, platform::ScreenRect>>& out) {
    if (!object.activeInHierarchy()) return;
    if (const auto* text = object.getComponent<platform::TextLabel>()) {
        if (const auto rect = platform::screenRectOf(object, screen))
            out.emplace_back(text->text, *rect);
    }
    for (std::size_t i = 0; i < object.childCount(); ++i)
        collectShownLabels(*object.child(i), screen, out);
}

// The text shown just right of each coin on the screen, top of the screen first.
std::vector<std::string> numbersBesideCoins(const GameSceneRun& run) {
    std::vector<const platform::GameObject*> coins;
    std::vector<std::pair<std::string, platform::ScreenRect>> labels;
    for (std::size_t i = 0; i < run.engine->rootCount(); ++i) {
        if (run.engine->root(i)->name() != "Canvas") continue;
        collectShown(*run.engine->root(i), "CoinIcon", coins);
        collectShownLabels(*run.engine->root(i), run.screenSize(), labels);
    }
    std::vector<std::pair<float, std::string>> found;
    for (const platform::GameObject* coin : coins) {
        const auto icon = platform::screenRectOf(*coin, run.screenSize());
        if (!icon) continue;
        std::optional<std::pair<float, std::string>> nearest;
        for (const auto& [text, rect] : labels) {
            const float gap = rect.min.x - icon->max.x;
            const bool level = rect.min.y <= icon->center().y && icon->center().y <= rect.max.y;
            if (level && gap >= -1.0f && gap <= icon->size().x &&
                (!nearest || gap < nearest->first))
                nearest = std::make_pair(gap, text);
        }
        found.emplace_back(icon->center().y, nearest ? nearest->second : "<nothing beside>");
    }
    std::sort(found.begin(), found.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<std::string> out;
    for (const auto& entry : found) out.push_back(entry.second);
    return out;
}

TEST(CoinLabels, TheMenuShowsTheBalanceAndAWinShowsTheNewBalanceAndTheCoinsWon) {
    GameSceneRun run;
    BoardLayout layout = layoutOf({"R"}, {"RRR"});
    layout.level = 2;
    ASSERT_NO_FATAL_FAILURE(run.start(layout, 5));
    EXPECT_EQ(numbersBesideCoins(run), (std::vector<std::string>{"5"}));

    run.pressPlay();
    run.tapCell(0, 0);
    ASSERT_TRUE(run.runUntil([&] { return run.shown("WinPanel"); }, 60 * 10));
    run.runFor(1.0f);  // the panel's parts have popped in
    // The balance at the top of the screen, the coins won on the panel below it.
    EXPECT_EQ(numbersBesideCoins(run), (std::vector<std::string>{"15", "10"}));

    // The next level's scene shows the balance in its own menu.
    run.pressButton("WinPanel/pan_safeArea/NextButton");
    const platform::GameObject* menu = run.canvasObject("MenuPanel");
    ASSERT_TRUE(run.runUntil(
        [&] { return run.canvasObject("MenuPanel") != menu && run.shown("MenuPanel"); }, 600));
    run.runFor(0.5f);
    EXPECT_EQ(numbersBesideCoins(run), (std::vector<std::string>{"15"}));
}

}  // namespace
}  // namespace carpool
