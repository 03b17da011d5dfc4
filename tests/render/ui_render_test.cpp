// The canvases' pictures: images with their colour, fill amount and sprite, text labels
// with their outline and shadow, canvases stacked by sort order, and the few draw calls a
// panel of images and labels takes.

#include <gtest/gtest.h>

#include <filesystem>

#include "picture.hpp"
#include "platform/core/log.hpp"
#include "platform/image/png.hpp"
#include "platform/render/gl/gl_renderer.hpp"
#include "platform/ui/ui_components.hpp"
#include "platform/ui/ui_layout.hpp"
#include "support/temp_folder.hpp"

using namespace platform;
using namespace render_test;

namespace {

struct Ui {
    Engine engine;
    GameObject* canvas = nullptr;

    Ui() {
        engine.screen().resize(200, 200);
        canvas = &addCanvas(0);
    }

    GameObject& addCanvas(int sortOrder) {
        auto& o = engine.createObject("Canvas");
        auto& c = o.addComponent<Canvas>();
        c.referenceResolution = {200, 200};
        c.sortOrder = sortOrder;
        return o;
    }

    // An element over a part of its parent, by anchors (fractions of the parent).
    GameObject& element(const char* name, glm::vec2 anchorMin, glm::vec2 anchorMax,
                        GameObject* parent = nullptr) {
        auto& o = engine.createObject(name, parent ? parent : canvas);
        auto& rect = o.addComponent<RectTransform>();
        rect.anchorMin = anchorMin;
        rect.anchorMax = anchorMax;
        rect.offsetMin = rect.offsetMax = glm::vec2(0.0f);
        return o;
    }

    PixelImage picture() { return capture(engine); }
};

TEST(UiRender, AnImageFillsFromItsLeftEdgeToItsFillAmount) {
    REQUIRE_PICTURE();
    Ui ui;
    auto& bar = ui.element("Bar", {0, 0}, {1, 0.1f});
    auto& image = bar.addComponent<Image>();
    image.color = {0, 0, 1, 1};
    for (float fill : {0.0f, 0.25f, 0.6f, 1.0f, 1.5f}) {
        SCOPED_TRACE(fill);
        image.fillAmount = fill;
        const PixelImage picture = ui.picture();
        // A row through the bar (screen rows count from the top).
        const int blue = count(picture, bluish, {0, 195}, {200, 196});
        EXPECT_NEAR(blue, 200 * std::min(fill, 1.0f), 1.0f);
        EXPECT_EQ(count(picture, bluish, {0, 0}, {200, 175}), 0);
    }
}

TEST(UiRender, AnImagesCornersAreRoundedByItsRadiusInCanvasUnits) {
    REQUIRE_PICTURE();
    Ui ui;
    // The left half of the screen, 100 x 200 pixels, corners of 40 pixels.
    auto& image = ui.element("Card", {0, 0}, {0.5f, 1}).addComponent<Image>();
    image.color = {0, 0, 1, 1};
    image.cornerRadius = 40;
    PixelImage picture = ui.picture();
    // Inside the corner's square but beyond its arc: not drawn; on the arc's inner side,
    // along the edges and in the middle: drawn.
    EXPECT_FALSE(bluish(at(picture, {4, 4})));
    EXPECT_FALSE(bluish(at(picture, {95, 195})));
    EXPECT_TRUE(bluish(at(picture, {20, 20})));
    EXPECT_TRUE(bluish(at(picture, {1, 100})));
    EXPECT_TRUE(bluish(at(picture, {50, 1})));
    // The arc is smoothed: a pixel on it is partly drawn over the background (red 0.55).
    const glm::vec3 onArc = at(picture, {40.0f - 40.0f * 0.7071f, 40.0f - 40.0f * 0.7071f});
    EXPECT_GT(onArc.r, 0.1f);
    EXPECT_LT(onArc.r, 0.45f);
    // Half the shorter side rounds it into a disc (here a 100-wide stadium); filled part
    // way, it is cut straight where the fill ends.
    image.cornerRadius = 500;
    image.fillAmount = 0.5f;
    picture = ui.picture();
    EXPECT_FALSE(bluish(at(picture, {8, 8})));
    EXPECT_TRUE(bluish(at(picture, {49, 100})));
    EXPECT_FALSE(bluish(at(picture, {52, 100})));
}

TEST(UiRender, CanvasesStackBySortOrderWhateverTheirOrderInTheScene) {
    REQUIRE_PICTURE();
    Ui ui;
    ui.canvas->getComponent<Canvas>()->sortOrder = 5;
    ui.element("Red", {0, 0}, {1, 1}).addComponent<Image>().color = {1, 0, 0, 1};
    GameObject& lower = ui.addCanvas(1);
    ui.element("Green", {0, 0}, {1, 1}, &lower).addComponent<Image>().color = {0, 1, 0, 1};
    // Within a canvas, children come after (over) their parents and earlier siblings.
    GameObject& top = ui.element("Half", {0.5f, 0}, {1, 1});
    top.addComponent<Image>().color = {0, 0, 1, 0.5f};
    const PixelImage picture = ui.picture();
    EXPECT_TRUE(reddish(at(picture, {50, 100})));
    const glm::vec3 mixed = at(picture, {150, 100});
    EXPECT_NEAR(mixed.r, 0.5f, 0.05f);
    EXPECT_NEAR(mixed.b, 0.5f, 0.05f);
    EXPECT_EQ(count(picture, greenish), 0);
}

TEST(UiRender, ASpriteIsTintedByTheImageColourAndAMissingOneIsWhite) {
    REQUIRE_PICTURE();
    const carpool::testing::TempFolder folder;
    PixelImage sprite(2, 1);
    sprite.setPixel(0, 0, {1, 0, 0, 1});
    sprite.setPixel(1, 0, {1, 1, 1, 1});
    const std::filesystem::path file = folder / "sprite.png";
    ASSERT_EQ(writePng(file, sprite), "");

    Ui ui;
    auto& left = ui.element("Sprite", {0, 0}, {0.5f, 1}).addComponent<Image>();
    left.sprite = file.string();
    left.color = {1, 1, 0, 1};  // red stays red, white turns yellow
    auto& right = ui.element("Missing", {0.5f, 0}, {1, 1}).addComponent<Image>();
    right.sprite = (folder / "none.png").string();
    right.color = {0, 1, 0, 1};
    LogCapture log;
    const PixelImage picture = ui.picture();
    EXPECT_TRUE(reddish(at(picture, {10, 100})));
    const glm::vec3 yellow = at(picture, {90, 100});
    EXPECT_GT(yellow.r, 0.9f);
    EXPECT_GT(yellow.g, 0.9f);
    EXPECT_LT(yellow.b, 0.1f);
    EXPECT_TRUE(greenish(at(picture, {150, 100})));
    ui.picture();
    int warnings = 0;
    for (const LogLine& line : log.lines()) {
        if (line.text.find("none.png") != std::string::npos) ++warnings;
    }
    EXPECT_EQ(warnings, 1);
}

// A big white "H" in the middle of the screen.
TextLabel& bigLetter(Ui& ui) {
    auto& o = ui.element("Label", {0, 0}, {1, 1});
    auto& label = o.addComponent<TextLabel>();
    label.text = "H";
    label.fontSize = 120;
    label.color = {1, 1, 1, 1};
    return label;
}

TEST(UiRender, ATextLabelShowsItsOutlineAroundTheGlyphsWhileTheOutlineIsEnabled) {
    REQUIRE_PICTURE();
    Ui ui;
    TextLabel& label = bigLetter(ui);
    auto& outline = label.gameObject().addComponent<TextOutline>();
    outline.effectColor = {1, 0, 0, 1};
    outline.effectDistance = {4, 4};

    const PixelImage outlined = ui.picture();
    const int white = count(outlined, whitish);
    const int red = count(outlined, reddish);
    EXPECT_GT(white, 500);
    EXPECT_GT(red, 300);
    // Along a row through both stems: each stem is white with red on both sides.
    std::string row;
    for (int x = 0; x < 200; ++x) {
        const glm::vec3 c = at(outlined, {x, 70});
        const char k = whitish(c) ? 'w' : reddish(c) ? 'r' : '.';
        if (k != '.' && (row.empty() || row.back() != k)) row += k;
    }
    EXPECT_EQ(row, "rwrwr");
    // Every red pixel lies within the outline's distance of a white one: it surrounds them.
    for (int y = 2; y < 198; ++y) {
        for (int x = 2; x < 198; ++x) {
            if (!reddish(at(outlined, {x, y}))) continue;
            ASSERT_GT(count(outlined, whitish, {x - 6, y - 6}, {x + 7, y + 7}), 0) << x << "," << y;
        }
    }

    outline.setEnabled(false);
    const PixelImage plain = ui.picture();
    EXPECT_EQ(count(plain, reddish), 0);
    EXPECT_NEAR(count(plain, whitish), white, white * 0.05f);
}

TEST(UiRender, ATextShadowFallsByItsDistanceBehindTheGlyphs) {
    REQUIRE_PICTURE();
    Ui ui;
    TextLabel& label = bigLetter(ui);
    auto& shadow = label.gameObject().addComponent<TextShadow>();
    shadow.effectColor = {0, 0, 1, 1};
    shadow.effectDistance = {0, -10};  // down
    const PixelImage picture = ui.picture();
    // The lowest white row and the lowest blue row are the distance apart.
    int lowestWhite = 0, lowestBlue = 0;
    for (int y = 0; y < 200; ++y) {
        if (count(picture, whitish, {0, y}, {200, y + 1}) > 0) lowestWhite = y;
        if (count(picture, bluish, {0, y}, {200, y + 1}) > 0) lowestBlue = y;
    }
    EXPECT_NEAR(lowestBlue - lowestWhite, 10, 1);
}

TEST(UiRender, APanelOfImagesAndLabelsTakesADrawCallOrTwo) {
    REQUIRE_PICTURE();
    Ui ui;
    for (int i = 0; i < 10; ++i) {
        const float y = static_cast<float>(i) / 10.0f;
        ui.element("Button", {0.1f, y}, {0.9f, y + 0.08f}).addComponent<Image>().color = {
            0.2f, 0.4f, 0.8f, 1};
        auto& text = ui.element("Label", {0.1f, y}, {0.9f, y + 0.08f}).addComponent<TextLabel>();
        text.text = "LVL " + std::to_string(i + 1);
        text.fontSize = 14;
        text.gameObject().addComponent<TextOutline>().effectDistance = {1, 1};
    }
    ui.picture();
    EXPECT_EQ(sharedPicture()->renderer().lastFrame().drawCalls, 1);
}

}  // namespace
