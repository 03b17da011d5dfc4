// The on-screen hand that follows the finger, and the random identifiers.

#include <random>
#include <set>

#include "platform/render/data/render_components.hpp"
#include "platform/ui/ui_components.hpp"
#include "platform/ui/ui_layout.hpp"
#include "shell/hand_script.hpp"
#include "shell/random_generator.hpp"
#include "shell_fixture.hpp"

namespace carpool {
namespace {

using testing_support::ShellTest;

// Builds a small canvas by hand and checks where the hand script puts its object on screen. The
// constructor nests the hand in a stretched layer, wires the script to the hand and its animator,
// and runs one step, so the fixture's tests begin with the script already run. They then feed
// pointer events, step the driver and compare the hand's centre with the finger in pixels. The
// last test needs no engine and draws random keys from seeded generators.
class Hand : public ShellTest {
  protected:
    Hand() {
        engine->screen().resize(1080, 1920);
        platform::GameObject& canvas = engine->createObject("Canvas");
        // The screen is 1.5 times this reference both ways (1080/720 and 1920/1280), so a script
        // that mixed canvas units with pixels would miss the finger.
        canvas.addComponent<platform::Canvas>().referenceResolution = {720.0f, 1280.0f};
        platform::GameObject& layer = engine->createObject("HandLayer", &canvas);
        layer.addComponent<platform::RectTransform>().stretchToParent();
        hand = &engine->createObject("Hand", &layer);
        auto& rect = hand->addComponent<platform::RectTransform>();
        rect.anchorMin = rect.anchorMax = {0.25f, 0.75f};  // anywhere: the hand moves
        animator = &hand->addComponent<platform::Animator>();
        script = &layer.addComponent<HandScript>();
        script->parent = hand;
        script->anim = animator;
        driver->step();
    }
    // The hand's centre in pointer coordinates (pixels from the top-left).
    glm::vec2 handOnScreen() const {
        // Screen rectangles count y from the bottom and the pointer from the top, hence the flip
        // below: a centre at y 1420 is a finger at y 500.
        glm::vec2 c = platform::screenRectOf(*hand, {1080.0f, 1920.0f})->center();
        return {c.x, 1920.0f - c.y};
    }
    void expectUnder(glm::vec2 finger) {
        EXPECT_TRUE(hand->activeSelf());
        EXPECT_NEAR(handOnScreen().x, finger.x, 0.01f);
        EXPECT_NEAR(handOnScreen().y, finger.y, 0.01f);
    }
    platform::GameObject* hand = nullptr;
    platform::Animator* animator = nullptr;
    HandScript* script = nullptr;
};

TEST_F(Hand, ItShowsOnlyWhileTheFingerIsDownExactlyUnderIt) {
    EXPECT_FALSE(hand->activeSelf());
    driver->pointerDown({300.0f, 500.0f});
    driver->step();
    expectUnder({300.0f, 500.0f});
    EXPECT_TRUE(animator->getBool("press"));
    engine->input().pointerMove({700.0f, 1500.0f});
    driver->step();
    expectUnder({700.0f, 1500.0f});
    driver->pointerUp({700.0f, 1500.0f});
    driver->step();
    EXPECT_FALSE(hand->activeSelf());
    EXPECT_FALSE(animator->getBool("press"));
}

TEST_F(Hand, AlwaysOnDisplayItStaysAndWithLerpItGlidesAfterTheFinger) {
    script->alwaysOnDisplay = true;
    script->lerp = true;
    driver->step();
    EXPECT_TRUE(hand->activeSelf());
    const glm::vec2 start = handOnScreen();
    // No press comes first: in this mode the hand follows a pointer that is merely moved.
    engine->input().pointerMove({900.0f, 1700.0f});
    driver->step();
    const glm::vec2 first = handOnScreen();
    EXPECT_GT(first.x, start.x);
    EXPECT_LT(first.x, 899.0f);  // on its way, not there
    driver->runFor(3.0f);
    EXPECT_NEAR(handOnScreen().x, 900.0f, 0.01f);
    EXPECT_NEAR(handOnScreen().y, 1700.0f, 0.01f);
}

TEST(RandomKey, SixteenGlyphsFromTheSeededGenerator) {
    std::mt19937 a(7), b(7), c(8);
    const std::string key = RandomGenerator::GenerateRandomKey(a);
    EXPECT_EQ(key.size(), 16u);
    for (char ch : key) EXPECT_NE(RandomGenerator::glyphs.find(ch), std::string_view::npos) << ch;
    // Equal seeds must give equal first keys, so the key may depend on nothing but the generator
    // passed in.
    EXPECT_EQ(RandomGenerator::GenerateRandomKey(b), key);
    EXPECT_NE(RandomGenerator::GenerateRandomKey(c), key);
    // Every glyph turns up over enough keys.
    std::set<char> seen;
    // Generator a runs on from its first key, giving 200 * 16 = 3200 more glyphs.
    for (int i = 0; i < 200; ++i) {
        for (char ch : RandomGenerator::GenerateRandomKey(a)) seen.insert(ch);
    }
    EXPECT_EQ(seen.size(), RandomGenerator::glyphs.size());
}

}  // namespace
}  // namespace carpool
