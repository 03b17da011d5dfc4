// The scene fade: colours over time, tap catching, and a fade restarted mid-way.

#include "shell/fade_script.hpp"
#include "shell_fixture.hpp"

namespace carpool {
namespace {

using testing_support::ShellTest;

class Fade : public ShellTest {
  protected:
    Fade() {
        // Steps of 1/8 s are exact in binary, so the fade's times are exact too.
        driver->setFrameStep(0.125f);
        // The settings go in before the FadeScript is added, so its opening fade already uses
        // them: 0.5 s in steps of 0.125 s is four frames, each changing alpha by 0.25.
        Kivo::Settings = std::make_shared<SettingsData>([] {
            SettingsData s;
            s.otherSettings.fadeTime = 0.5f;
            return s;
        }());
        platform::GameObject& object = engine->createObject("FadeImage");
        image = &object.addComponent<platform::Image>();
        fade = &object.addComponent<FadeScript>();
    }
    platform::Image* image = nullptr;
    FadeScript* fade = nullptr;
};

TEST_F(Fade, EverySceneOpensByFadingInFromBlack) {
    EXPECT_EQ(FadeScript::fadeScript, fade);
    EXPECT_EQ(image->color, glm::vec4(0, 0, 0, 1));
    EXPECT_TRUE(image->raycastTarget);
    std::vector<float> alphas;
    // The fifth frame is one more than the fade needs and checks that alpha rests at 0 instead of
    // going below it.
    for (int i = 0; i < 5; ++i) {
        driver->step();
        alphas.push_back(image->color.a);
    }
    EXPECT_EQ(alphas, (std::vector<float>{0.75f, 0.5f, 0.25f, 0.0f, 0.0f}));
    EXPECT_FALSE(image->raycastTarget);
    EXPECT_FALSE(fade->animate);
}

TEST_F(Fade, RestartMidWayDropsTheFirstCallbackAndStartsFromItsOwnEnd) {
    driver->runFrames(4);  // the opening fade is over
    int first = 0, second = 0;
    // Fading to black starts at alpha 0, and two frames bring it to 0.5. The restart then jumps to
    // 1 instead of going on from 0.5.
    FadeScript::StartFade(true, [&] { ++first; });
    EXPECT_EQ(image->color.a, 0.0f);
    driver->runFrames(2);
    EXPECT_EQ(image->color.a, 0.5f);

    FadeScript::StartFade(false, [&] { ++second; });
    EXPECT_EQ(image->color.a, 1.0f);  // a fade in starts from black, wherever it was
    EXPECT_TRUE(image->raycastTarget);
    driver->runFrames(3);
    EXPECT_EQ(image->color.a, 0.25f);
    EXPECT_EQ(second, 0);
    driver->step();
    EXPECT_EQ(image->color.a, 0.0f);
    EXPECT_EQ(second, 1);
    // Eight more frames would be enough for the dropped fade to finish, so first staying at 0
    // shows it was replaced and not merely delayed.
    driver->runFrames(8);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(Fade, CallbackMayStartTheNextFade) {
    driver->runFrames(4);
    int done = 0;
    // The inner fade starts from within the end of the outer one, so finishing the outer fade must
    // not clear the state that the inner one has just set.
    FadeScript::StartFade(true, [&] { FadeScript::StartFade(false, [&] { ++done; }); });
    driver->runFrames(4);
    EXPECT_TRUE(fade->animate);
    EXPECT_EQ(image->color.a, 1.0f);
    driver->runFrames(4);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(image->color.a, 0.0f);
}

TEST_F(Fade, ZeroFadeTimeFinishesOnTheNextFrame) {
    Kivo::Settings = std::make_shared<SettingsData>([] {
        SettingsData s;
        s.otherSettings.fadeTime = 0.0f;
        return s;
    }());
    int done = 0;
    FadeScript::StartFade(true, [&] { ++done; });
    // A duration of zero must not lead to a division by zero; alpha has to land exactly on 1.
    driver->step();
    EXPECT_EQ(done, 1);
    EXPECT_EQ(image->color.a, 1.0f);
}

TEST_F(Fade, WithoutAFadeImageTheActionRunsAtOnce) {
    engine->destroy(fade->gameObject());
    // The frame lets the destruction take effect, after which the static pointer is null.
    // StartFade then runs the action inside the call, with no frame in between.
    driver->step();
    ASSERT_EQ(FadeScript::fadeScript, nullptr);
    int done = 0;
    FadeScript::StartFade(true, [&] { ++done; });
    EXPECT_EQ(done, 1);
}

}  // namespace
}  // namespace carpool
