// Elements that animate when shown: the pop-in scale and the image fade-in.

#include <vector>

#include "platform/ui/ui_components.hpp"
#include "shell/animation_popup.hpp"
#include "shell/image_fade_in.hpp"
#include "shell_fixture.hpp"

namespace carpool {
namespace {

using testing_support::ShellTest;

TEST_F(ShellTest, APopupGrowsPastItsSizeAndSettlesInAQuarterSecond) {
    platform::GameObject& element = engine->createObject("NextButton");
    // A size other than 1 shows that the animation works relative to the object's own scale and
    // returns to it.
    element.transform.setLocalScale(glm::vec3(2.0f));
    // Inactive while the component is added, so the pop-in begins at the setActive(true) below and
    // the frames are counted from there.
    element.setActive(false);
    element.addComponent<AnimationPopup>();
    element.setActive(true);
    EXPECT_EQ(element.transform.localScale(), glm::vec3(0.0f));  // hidden at first
    std::vector<float> scales;
    for (int frame = 0; frame < 15; ++frame) {  // 1/60 s each
        driver->step();
        scales.push_back(element.transform.localScale().x);
    }
    EXPECT_GT(scales[3], 0.0f);
    float peak = 0.0f;
    for (float s : scales) peak = std::max(peak, s);
    // The threshold is 2 x 1.09 = 2.18, above the object's own size of 2, so a curve that merely
    // rises to its end fails.
    EXPECT_GT(peak, 2.0f * 1.09f);      // it overshoots by about a tenth
    EXPECT_FLOAT_EQ(scales[14], 2.0f);  // 15 frames = 0.25 s: back to its size
    driver->runFor(0.5f);
    EXPECT_EQ(element.transform.localScale(), glm::vec3(2.0f));
}

TEST_F(ShellTest, APopupRunBackwardsShrinksAwayAndAnOwnCurveIsKept) {
    platform::GameObject& element = engine->createObject("Badge");
    auto& popup = element.addComponent<AnimationPopup>();
    // Lets the pop-in that starts with the component finish, so the backward run begins from full
    // size.
    driver->runFor(0.5f);
    popup.StartPopup(true);
    driver->runFor(0.3f);
    EXPECT_EQ(element.transform.localScale(), glm::vec3(0.0f));
    EXPECT_FALSE(popup.startAnimation);

    popup.ownCurve = true;
    // Both keys hold 0.5, so the expected scale does not depend on the exact moment it is read.
    // The object's scale is zero when this run starts, so reaching 0.5 also shows that the curve
    // is not multiplied by the current scale.
    popup.scaleCurve = platform::FloatCurve{{0.0f, 0.5f}, {2.0f, 0.5f}};
    popup.StartPopup(false);
    driver->runFor(0.25f);
    EXPECT_TRUE(popup.startAnimation);  // its own curve lasts 0.5 s
    EXPECT_FLOAT_EQ(element.transform.localScale().x, 0.5f);
}

class FadeIn : public ShellTest {
  protected:
    FadeIn() {
        object = &engine->createObject("Glow");
        image = &object->addComponent<platform::Image>();
        // The colour is set before ImageFadeIn is added, because the fade takes the image's colour
        // as the one to end on. The target member is already initialised when this body runs.
        image->color = target;
        object->addComponent<ImageFadeIn>();
    }
    // All four channels scale together, alpha included: at 0.4 the target becomes 0.4, 0.2, 0.1,
    // 0.32. The tolerance absorbs rounding from summed frame times.
    void expectColor(float fraction) {
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(image->color[i], target[i] * fraction, 1e-4f) << i;
    }
    const glm::vec4 target{1.0f, 0.5f, 0.25f, 0.8f};
    platform::GameObject* object = nullptr;
    platform::Image* image = nullptr;
};

TEST_F(FadeIn, EveryChannelRampsFromTransparentBlackToTheAuthoredColour) {
    expectColor(0.0f);
    driver->runFor(0.1f);
    expectColor(0.4f);  // 0.1 of the default 0.25 s
    // The total is now 0.3 s, past the 0.25 s fade, so the colour must stop at the target and not
    // run beyond it.
    driver->runFor(0.2f);
    expectColor(1.0f);
}

TEST_F(FadeIn, HiddenMidwayAndShownAgainItStartsOverFromTransparent) {
    driver->runFor(0.1f);
    object->setActive(false);
    // The colour returns to transparent at the moment of hiding, not only when the object is shown
    // again.
    expectColor(0.0f);
    object->setActive(true);
    expectColor(0.0f);
    driver->step();
    // One frame of 1/60 s out of 0.25 s is about 0.067; continuing from the interrupted fade would
    // give about 0.467.
    expectColor(1.0f / 60 / 0.25f);
}

TEST_F(FadeIn, ItTakesTheFadeTimeFromTheSettings) {
    auto settings = std::make_shared<SettingsData>();
    settings->otherSettings.imageFadeInTime = 1.0f;
    // The test keeps its own pointer to the same settings object, so the change to imageFadeInTime
    // further down reaches the fade without publishing again.
    Kivo::Settings = settings;
    object->setActive(false);
    object->setActive(true);
    driver->runFor(0.5f);
    expectColor(0.5f);
    // Zero cannot serve as a divisor for elapsed time, so this case needs the full colour by the
    // first step.
    settings->otherSettings.imageFadeInTime = 0.0f;  // no fade: the colour at once
    object->setActive(false);
    object->setActive(true);
    driver->step();
    expectColor(1.0f);
}

}  // namespace
}  // namespace carpool
