// The size a label is drawn at: its font size, or with best fit the largest size in its
// range at which the text fits its rectangle.

#include <gtest/gtest.h>

#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/ui/text_layout.hpp"
#include "platform/ui/ui_components.hpp"
#include "platform/ui/ui_layout.hpp"

using namespace platform;

namespace {

struct Labels : ::testing::Test {
    Engine engine;
    TextLabel* label = nullptr;
    void SetUp() override {
        engine.screen().resize(1080, 1920);
        auto& canvas = engine.createObject("Canvas");
        canvas.addComponent<Canvas>().referenceResolution = {720.0f, 1280.0f};
        auto& object = engine.createObject("Title", &canvas);
        auto& rect = object.addComponent<RectTransform>();
        rect.offsetMin = {-150.0f, -20.0f};  // 300 × 40 canvas units
        rect.offsetMax = {150.0f, 20.0f};
        label = &object.addComponent<TextLabel>();
        label->fontSize = 20.0f;
        label->minSize = 10;
        label->maxSize = 30;
    }
    bool fitsAt(int size) const {
        return layoutText(label->text, *findFont(label->font), static_cast<float>(size),
                          label->textBox({300.0f, 40.0f}))
            .fits;
    }
};

TEST_F(Labels, WithoutBestFitTheFontSizeIsDrawn) {
    label->text = "A TEXT FAR TOO LONG FOR ITS SMALL BOX, SO IT WOULD OVERFLOW";
    EXPECT_EQ(label->displayedFontSize(), 20.0f);
}

TEST_F(Labels, BestFitShrinksLongTextAndGrowsShortTextWithinItsRange) {
    label->bestFit = true;
    ASSERT_NE(findFont(label->font), nullptr);
    label->text = "LEVEL 12 COMPLETED! WELL DONE";
    const float shrunk = label->displayedFontSize();
    EXPECT_LT(shrunk, 20.0f);
    EXPECT_TRUE(fitsAt(static_cast<int>(shrunk)));
    EXPECT_FALSE(fitsAt(static_cast<int>(shrunk) + 1));

    label->text = "OK";
    EXPECT_EQ(label->displayedFontSize(), 30.0f);

    // In canvas units: a smaller screen draws the same size.
    engine.screen().resize(540, 960);
    EXPECT_EQ(label->displayedFontSize(), 30.0f);

    label->text = "SIX\nLINES\nNEVER\nFIT\nIN\nFORTY";  // not even at the smallest size
    EXPECT_EQ(label->displayedFontSize(), 10.0f);
}

TEST_F(Labels, AnUnknownFontOrNoCanvasLeavesTheFontSize) {
    label->bestFit = true;
    label->text = "OK";
    LogCapture log;
    label->font = "NoSuchFont";
    EXPECT_EQ(label->displayedFontSize(), 20.0f);
    label->font = "DejaVuSans";
    label->gameObject().setParent(nullptr);
    EXPECT_EQ(label->displayedFontSize(), 20.0f);
}

}  // namespace
