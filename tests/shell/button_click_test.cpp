// The shell's button under a finger: it shrinks while held, springs back after the
// release, fires its actions with a light haptic, once for a single-click button.

#include <vector>

#include "platform/device/headless/headless_device.hpp"
#include "platform/ui/ui_components.hpp"
#include "platform/ui/ui_layout.hpp"
#include "shell/button_click.hpp"
#include "shell_fixture.hpp"

namespace carpool {
namespace {

using testing_support::ShellTest;

// Fixture with one button centred on a 1080 by 1920 screen, its canvas kept at one unit per pixel
// so that widths can be checked as plain pixel numbers. The tests drive it through press and
// release, each of which also runs one frame, and read the result back through width(), clicks and
// the recorded haptics.
class Buttons : public ShellTest {
  protected:
    Buttons() {
        engine->screen().resize(1080, 1920);
        platform::GameObject& canvas = engine->createObject("Canvas");
        canvas.addComponent<platform::Canvas>().scaleMode =
            platform::Canvas::ScaleMode::ConstantPixelSize;
        platform::GameObject& object = engine->createObject("PlayButton", &canvas);
        auto& rect = object.addComponent<platform::RectTransform>();
        rect.offsetMin = {-200.0f, -100.0f};
        rect.offsetMax = {200.0f, 100.0f};
        object.addComponent<platform::Image>();
        button = &object.addComponent<ButtonClick>();
        button->onClick.add([this] { ++clicks; }, button->lifetime());
        driver->step();
    }
    // The button's width on the screen, in pixels.
    float width() const {
        // The measured rectangle includes the button's current scale, so 400 units at scale 0.875
        // read as 350 pixels.
        return platform::screenRectOf(button->gameObject(), {1080.0f, 1920.0f})->size().x;
    }
    void press(glm::vec2 at = {540.0f, 960.0f}) {
        driver->pointerDown(at);
        driver->step();
    }
    void release(glm::vec2 at = {540.0f, 960.0f}) {
        driver->pointerUp(at);
        driver->step();
    }
    int lightImpacts() const {
        int n = 0;
        for (const auto& play : device->haptics.played) {
            // A play counts when it equals this whole pattern, timings and repeat flag alike, so a
            // different haptic leaves the count short and the test fails.
            n += play == platform::RecordingHaptics::Play{{{0, 0}, {20, 40}}, false} ? 1 : 0;
        }
        return n;
    }

    ButtonClick* button = nullptr;
    int clicks = 0;
};

TEST_F(Buttons, HeldItShrinksToSevenEighthsAndSpringsBackAfterTheRelease) {
    press();
    // 3 scale units a second along the straight line: 0.125 × √3 takes 5 frames.
    std::vector<float> widths;
    for (int i = 0; i < 6; ++i) {
        // The first width is read after the frame that press() already ran, so widths[4] belongs
        // to the fifth frame of the shrink.
        widths.push_back(width());
        driver->step();
    }
    EXPECT_LT(widths[1], widths[0]);
    EXPECT_GT(widths[3], 350.0f);
    EXPECT_FLOAT_EQ(widths[4], 350.0f);
    EXPECT_FLOAT_EQ(width(), 350.0f);  // and it stays there while held
    EXPECT_EQ(clicks, 0);

    release();
    EXPECT_EQ(clicks, 1);
    EXPECT_GT(width(), 350.0f);
    driver->runFor(0.2f);
    EXPECT_FLOAT_EQ(width(), 400.0f);
    EXPECT_FALSE(button->startAnimate);
}

TEST_F(Buttons, ReleasedEarlyItSpringsBackFromWhereItWas) {
    press();
    driver->step();
    release();
    const float partial = width();
    EXPECT_GT(partial, 350.0f);
    EXPECT_LT(partial, 400.0f);
    float previous = partial;
    // The animation flag ends the loop, and the width may stand still between frames but must not
    // dip on its way back to 400.
    while (button->startAnimate) {
        driver->step();
        EXPECT_GE(width(), previous);
        previous = width();
    }
    EXPECT_FLOAT_EQ(width(), 400.0f);
}

TEST_F(Buttons, EachClickPlaysALightHapticAndASingleClickButtonFiresOnce) {
    for (bool single : {false, true}) {
        SCOPED_TRACE(single ? "single click" : "every click");
        button->singleClick = single;
        // Clearing the flag and the counters makes each pass start like a fresh button.
        button->_clickedOnce = false;
        clicks = 0;
        device->haptics.played.clear();
        for (int tap = 0; tap < 2; ++tap) {
            // Without this a closed gate could swallow the second haptic, and the count would then
            // say nothing about singleClick.
            GameManager::canPlayHaptic = true;  // the pacing gate is open for each
            driver->tap({540.0f, 960.0f});
        }
        EXPECT_EQ(clicks, single ? 1 : 2);
        EXPECT_EQ(lightImpacts(), single ? 1 : 2);
    }
}

TEST_F(Buttons, ReleasedOffTheButtonItSpringsBackWithoutFiring) {
    press();
    driver->runFor(0.1f);
    // The button covers y from 860 to 1060, so a release at y = 100 lies well outside it.
    release({540.0f, 100.0f});
    driver->runFor(0.2f);
    EXPECT_EQ(clicks, 0);
    EXPECT_FLOAT_EQ(width(), 400.0f);
}

TEST_F(Buttons, WithCallOnHoldThePressFiresAndTheTapDoesNot) {
    button->callOnHold = true;
    press();
    // The action has run before the finger lifts; the release below must leave the count at 1.
    EXPECT_EQ(clicks, 1);
    release();
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace carpool
