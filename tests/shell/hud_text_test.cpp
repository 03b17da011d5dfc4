// The words on the screen at the longest values a player reaches (LEVEL 9999, a balance of
// seven digits) on every shape of screen from a 4:3 tablet to a 20:9 phone and a
// landscape window: each text drawn inside the screen, none over another, and on a phone
// none smaller than 11 points.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/text_layout.hpp"
#include "platform/ui/ui_components.hpp"
#include "platform/ui/ui_layout.hpp"
#include "shell/developer_build.hpp"
#include "support/game_scene_run.hpp"

namespace carpool {
namespace {

using testing::BoardLayout;
using testing::GameSceneRun;

constexpr int kLongestLevel = 9999;
constexpr int kLargestBalance = 9'999'999;
// The least size a phone's text should have, in points.
constexpr float kLeastPoints = 11.0f;

struct Shape {
    const char* name;
    glm::ivec2 points;
    bool phone;
};

const std::vector<Shape> kShapes{
    {"4:3 tablet", {768, 1024}, false},       {"19.5:9 phone", {390, 844}, true},
    {"20:9 phone", {360, 800}, true},         {"16:9 phone", {360, 640}, true},
    {"landscape window", {1280, 720}, false}, {"4:3 landscape tablet", {1024, 768}, false},
};

// A text as drawn: its glyphs' box on the screen (pixels from the bottom left) and the
// size it is drawn at in pixels.
struct DrawnText {
    std::string path;
    std::string text;
    platform::ScreenRect glyphs;
    float pixelSize = 0.0f;
    bool isText = true;  // else an icon that goes with a text
};

std::string pathOf(const platform::GameObject& object) {
    std::string path = object.name();
    for (const platform::GameObject* p = object.parent(); p && p->parent(); p = p->parent())
        path = p->name() + "/" + path;
    return path;
}

// Every label shown on the canvas with some text, as the renderer lays it out, and the
// coin icons.
std::vector<DrawnText> drawnTexts(GameSceneRun& run) {
    std::vector<DrawnText> out;
    const glm::vec2 screen = run.screenSize();
    std::function<void(const platform::GameObject&)> visit = [&](const platform::GameObject& o) {
        if (!o.activeInHierarchy()) return;
        // A coin beside a number reads as part of it: nothing may cover it either.
        if (o.name() == "CoinIcon") {
            if (const auto rect = platform::screenRectOf(o, screen))
                out.push_back({pathOf(o), "(coin)", *rect, 0.0f, false});
        }
        const auto* label = o.getComponent<platform::TextLabel>();
        if (label && label->enabled() && !label->text.empty() && label->color.a > 0.0f) {
            const auto rect = platform::screenRectOf(o, screen);
            const auto units = platform::canvasSizeOf(o, screen);
            const platform::Font* font = platform::findFont(label->font);
            if (rect && units && font && units->x > 0.0f) {
                const float size = label->displayedFontSize();
                const platform::TextLayout layout =
                    platform::layoutText(label->text, *font, size, label->textBox(*units));
                glm::vec2 low(1e9f), high(-1e9f);
                for (const platform::GlyphQuad& q : layout.quads) {
                    // The quads carry the distance field's margin around each glyph.
                    const glm::vec2 pad(font->spread() * size);
                    low = glm::min(low, q.min + pad);
                    high = glm::max(high, q.max - pad);
                }
                const glm::vec2 scale = rect->size() / *units;
                out.push_back({pathOf(o),
                               label->text,
                               {rect->min + low * scale, rect->min + high * scale},
                               size * scale.y,
                               true});
            }
        }
        for (std::size_t i = 0; i < o.childCount(); ++i) visit(*o.child(i));
    };
    for (std::size_t i = 0; i < run.engine->rootCount(); ++i) {
        if (run.engine->root(i)->name() == "Canvas") visit(*run.engine->root(i));
    }
    return out;
}

bool overlap(const platform::ScreenRect& a, const platform::ScreenRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

void expectReadable(GameSceneRun& run, const Shape& shape, const std::string& moment) {
    SCOPED_TRACE(moment + " on a " + shape.name);
    const std::vector<DrawnText> texts = drawnTexts(run);
    EXPECT_FALSE(texts.empty());
    const glm::vec2 screen = run.screenSize();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const DrawnText& t = texts[i];
        SCOPED_TRACE(t.path + " \"" + t.text + "\"");
        EXPECT_GE(t.glyphs.min.x, 0.0f);
        EXPECT_GE(t.glyphs.min.y, 0.0f);
        EXPECT_LE(t.glyphs.max.x, screen.x);
        EXPECT_LE(t.glyphs.max.y, screen.y);
        // One pixel a point: the screen is given in points.
        if (shape.phone && t.isText) {
            EXPECT_GE(t.pixelSize, kLeastPoints);
        }
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            EXPECT_FALSE(overlap(t.glyphs, texts[j].glyphs))
                << "over " << texts[j].path << " \"" << texts[j].text << "\"";
        }
    }
}

class HudText : public ::testing::TestWithParam<Shape> {
  protected:
    // A developer's build, whose menu has the DEV button and its panel.
    HudText() : wasDeveloperBuild_(developerBuild()) { setDeveloperBuild(true); }
    ~HudText() override { setDeveloperBuild(wasDeveloperBuild_); }

  private:
    const bool wasDeveloperBuild_;
};

TEST_P(HudText, TheLongestLevelAndBalanceStayApartAndReadable) {
    BoardLayout layout;
    layout.rows = {"R"};
    layout.columns = {"RRR"};
    layout.level = kLongestLevel;
    const Shape& shape = GetParam();
    {
        GameSceneRun run;
        run.engine->screen().resize(shape.points.x, shape.points.y);
        ASSERT_NO_FATAL_FAILURE(run.start(layout, kLargestBalance));
        run.runFor(1.0f);
        ASSERT_EQ(run.labelText("LevelPanel/pan_safeArea/LevelLabel"), "LEVEL 9999");
        ASSERT_EQ(run.labelText("CoinsPanel/pan_safeArea/CoinLabel"), "9999999");
        expectReadable(run, shape, "the menu");
        run.pressButton("MenuPanel/pan_safeArea/SettingsButton");
        run.runFor(1.0f);
        expectReadable(run, shape, "the settings");
        run.pressButton("SettingsPanel/pan_safeArea/CloseButton");
        run.pressButton("MenuPanel/pan_safeArea/DevButton");
        run.runFor(1.0f);
        expectReadable(run, shape, "the developer panel");
        run.pressButton("DevPanel/pan_safeArea/CloseButton");
        ASSERT_NO_FATAL_FAILURE(run.pressPlay());
        run.runFor(0.5f);
        expectReadable(run, shape, "the game");
        ASSERT_NO_FATAL_FAILURE(run.tapCell(0, 0));
        ASSERT_TRUE(run.runUntil([&] { return run.shown("WinPanel"); }, 60 * 10));
        ASSERT_TRUE(run.runUntilRest());
        run.runFor(1.0f);
        expectReadable(run, shape, "the win panel");
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, HudText, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                             return std::to_string(info.param.points.x) + "x" +
                                    std::to_string(info.param.points.y);
                         });

}  // namespace
}  // namespace carpool
