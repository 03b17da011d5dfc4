// Screen rectangles of UI elements and which element a tap hits.

#include <gtest/gtest.h>

#include "platform/core/engine.hpp"
#include "platform/ui/ui_components.hpp"
#include "platform/ui/ui_layout.hpp"
#include "platform/ui/ui_raycast.hpp"

using namespace platform;

namespace {

struct Ui : ::testing::Test {
    Engine engine;
    GameObject& canvas = engine.createObject("Canvas");
    void SetUp() override {
        engine.screen().resize(1080, 1920);
        canvas.addComponent<Canvas>();
    }
    GameObject& element(const char* name, GameObject& parent, glm::vec2 anchorMin,
                        glm::vec2 anchorMax, glm::vec2 offsetMin, glm::vec2 offsetMax) {
        auto& o = engine.createObject(name, &parent);
        auto& r = o.addComponent<RectTransform>();
        r.anchorMin = anchorMin;
        r.anchorMax = anchorMax;
        r.offsetMin = offsetMin;
        r.offsetMax = offsetMax;
        return o;
    }
};

TEST_F(Ui, RectanglesFollowAnchorsOffsetsAndCanvasScale) {
    auto& panel = element("panel", canvas, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto& button = element("button", panel, {0.5f, 0}, {0.5f, 0}, {-100, 50}, {100, 150});
    auto rect = screenRectOf(button, {1080, 1920});
    ASSERT_TRUE(rect);
    EXPECT_FLOAT_EQ(rect->min.x, 440);
    EXPECT_FLOAT_EQ(rect->max.y, 150);

    // Half the reference size on both axes: offsets shrink by half.
    auto half = screenRectOf(button, {540, 960});
    EXPECT_FLOAT_EQ(half->min.x, 270 - 50);
    EXPECT_FLOAT_EQ(half->min.y, 25);

    // Pressed and shrunk to 0.5 about its centre.
    button.transform.setLocalScale(glm::vec3(0.5f));
    auto pressed = screenRectOf(button, {1080, 1920});
    EXPECT_FLOAT_EQ(pressed->min.x, 490);
    EXPECT_FLOAT_EQ(pressed->max.x, 590);

    // A popping panel at half size takes its contents along, towards its centre.
    button.transform.setLocalScale(glm::vec3(1.0f));
    panel.transform.setLocalScale(glm::vec3(0.5f));
    auto popping = screenRectOf(button, {1080, 1920});
    EXPECT_FLOAT_EQ(popping->min.x, 490);
    EXPECT_FLOAT_EQ(popping->min.y, 505);
    EXPECT_FLOAT_EQ(popping->max.x, 590);
    EXPECT_FLOAT_EQ(popping->max.y, 555);
    // Popping in from nothing: what is on it catches no taps where it will be.
    button.addComponent<Image>();
    panel.transform.setLocalScale(glm::vec3(1.0f));
    EXPECT_EQ(raycastUi(engine, {445, 1820}), &button);
    panel.transform.setLocalScale(glm::vec3(0.0f));
    EXPECT_EQ(raycastUi(engine, {445, 1820}), nullptr);

    auto& loose = engine.createObject("no canvas");
    loose.addComponent<RectTransform>();
    EXPECT_FALSE(screenRectOf(loose, {1080, 1920}));
}

TEST_F(Ui, TapHitsTheTopmostTargetOnly) {
    auto& back = element("back", canvas, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    back.addComponent<Image>();
    auto& button = element("button", canvas, {0, 1}, {0, 1}, {0, -200}, {200, 0});
    button.addComponent<Image>();
    auto& label = element("label", button, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    label.addComponent<TextLabel>();  // not a target: the tap goes to the button

    // Screen points from the top-left corner.
    EXPECT_EQ(raycastUi(engine, {100, 100}), &button);
    EXPECT_EQ(raycastUi(engine, {500, 1000}), &back);

    button.getComponent<Image>()->raycastTarget = false;
    EXPECT_EQ(raycastUi(engine, {100, 100}), &back);

    back.setActive(false);
    EXPECT_EQ(raycastUi(engine, {500, 1000}), nullptr);

    // A fade on a canvas sorted above catches everything.
    auto& fadeCanvas = engine.createObject("FadeCanvas");
    fadeCanvas.addComponent<Canvas>().sortOrder = 10;
    auto& fade = element("fade", fadeCanvas, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    fade.addComponent<Image>();
    EXPECT_EQ(raycastUi(engine, {100, 100}), &fade);
}

}  // namespace
