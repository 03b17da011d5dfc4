// Text styles on labels: the scaled size, the font, the outline and shadow whose
// distances follow the drawn size, and the errors for missing style data.

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ui_components.hpp"
#include "platform/ui/ui_layout.hpp"
#include "shell/text_script.hpp"
#include "shell_fixture.hpp"

namespace carpool {
namespace {

using testing_support::ShellTest;

// Every record shares the same outline and shadow distances and colours, so a test varies only the
// scale and the two switches. The expected values below treat these distances as meant for a drawn
// size of 36: at 36 they apply unchanged, at 18 they halve.
TextSettingsData::TextSettings style(float scale, bool outline, bool shadow) {
    TextSettingsData::TextSettings s;
    s.fontSettings = FontSettings{"DejaVuSans-Bold", scale};
    s.outline = outline;
    s.outlineEffectDistance = {2.0f, 2.0f};
    s.outlineEffectColor = {0.1f, 0.2f, 0.3f, 1.0f};
    s.shadow = shadow;
    s.shadowEffectDistance = {0.0f, -5.0f};
    s.shadowEffectColor = {0.0f, 0.0f, 0.0f, 0.5f};
    return s;
}

class TextStyles : public ShellTest {
  protected:
    // Publishes a copy, so changing data afterwards has no effect until this is called again. The
    // pointer is shared by the whole program and each call replaces what it held.
    void useStyles(const TextSettingsData& data) {
        Kivo::TextSettingsData = std::make_shared<const TextSettingsData>(data);
    }
    // A label as a scene authors it: the label, then its style.
    platform::TextLabel& styled(TextType type, int realFontSize) {
        // Only a label and its script are put on the object here, so an outline or shadow found on
        // it later was added by the styling.
        platform::GameObject& object = engine->createObject("Label");
        auto& label = object.addComponent<platform::TextLabel>();
        label.font = "Authored";
        auto& script = object.addComponent<TextScript>();
        script.textType = type;
        script.realFontSize = realFontSize;
        // Authored fields are set after the component was created; restyle as a scene
        // build would have.
        script.Init();
        return label;
    }
};

TEST_F(TextStyles, SizeIsTheBaseSizeScaledAndTruncatedAndEffectsFollowTheDrawnSize) {
    struct Case {
        float scale;
        int realFontSize;
        float size;
        glm::vec2 outline;
        glm::vec2 shadow;
    };
    // Row one: 18 x 1.5 = 27, which is 27/36 = 0.75 of the reference size, so the outline is 2 x
    // 0.75 = 1.5 and the shadow -5 x 0.75 = -3.75. Row two gives 22.5, truncated to 22, and its
    // effects must follow 22 rather than 22.5: 2 x 22/36 = 22/18.
    for (const Case& c : std::vector<Case>{
             {1.5f, 18, 27.0f, {1.5f, 1.5f}, {0.0f, -3.75f}},
             {1.25f, 18, 22.0f, {22.0f / 18, 22.0f / 18}, {0.0f, -5.0f * 22 / 36}},
             {1.0f, 36, 36.0f, {2.0f, 2.0f}, {0.0f, -5.0f}},
             {1.0f, 18, 18.0f, {1.0f, 1.0f}, {0.0f, -2.5f}},
         }) {
        SCOPED_TRACE(::testing::Message() << c.realFontSize << " x " << c.scale);
        TextSettingsData data;
        data.t1 = style(c.scale, true, true);
        useStyles(data);
        platform::TextLabel& label = styled(TextType::t1, c.realFontSize);
        // The truncated size is a whole number that a float holds exactly, so it is compared
        // without tolerance; the distances below are quotients and need one.
        EXPECT_EQ(label.fontSize, c.size);
        EXPECT_EQ(label.font, "DejaVuSans-Bold");
        auto* outline = label.gameObject().getComponent<platform::TextOutline>();
        auto* shadow = label.gameObject().getComponent<platform::TextShadow>();
        // Stops this test before the pointers are used if the styling did not add both components.
        ASSERT_TRUE(outline && shadow);
        EXPECT_TRUE(outline->enabled());
        EXPECT_FLOAT_EQ(outline->effectDistance.x, c.outline.x);
        EXPECT_FLOAT_EQ(outline->effectDistance.y, c.outline.y);
        EXPECT_EQ(outline->effectColor, glm::vec4(0.1f, 0.2f, 0.3f, 1.0f));
        EXPECT_FLOAT_EQ(shadow->effectDistance.x, c.shadow.x);
        EXPECT_FLOAT_EQ(shadow->effectDistance.y, c.shadow.y);
    }
}

TEST_F(TextStyles, ABestFitLabelGetsEffectsForTheSizeItIsDrawnAt) {
    TextSettingsData data;
    data.t1 = style(1.0f, true, true);
    data.t1.fontSettings->font = "DejaVuSans";
    useStyles(data);
    platform::GameObject& canvas = engine->createObject("Canvas");
    canvas.addComponent<platform::Canvas>();
    platform::GameObject& object = engine->createObject("CoinsWonLabel", &canvas);
    auto& rect = object.addComponent<platform::RectTransform>();
    rect.offsetMin = {-100.0f, -30.0f};
    rect.offsetMax = {100.0f, 30.0f};
    auto& label = object.addComponent<platform::TextLabel>();
    label.text = "+1000000 COINS";
    // With best fit on, the label chooses its own size between minSize and maxSize, so the size it
    // is drawn at can differ from the styled 36.
    label.bestFit = true;
    label.minSize = 8;
    label.maxSize = 36;
    auto& script = object.addComponent<TextScript>();
    script.textType = TextType::t1;
    script.realFontSize = 36;
    script.Init();
    // The drawn size depends on the font's metrics, so the expected distances are worked out from
    // it instead of being written as fixed numbers.
    const float drawn = label.displayedFontSize();
    // Without shrinking, the checks below would prove nothing: at 36 the styled and the drawn size
    // both give 2 and -5. Drawn at 18, for example, the distances would have to be 1 and -2.5.
    ASSERT_LT(drawn, 36.0f);  // shrunk to fit its box
    EXPECT_FLOAT_EQ(object.getComponent<platform::TextOutline>()->effectDistance.x,
                    2.0f * drawn / 36.0f);
    EXPECT_FLOAT_EQ(object.getComponent<platform::TextShadow>()->effectDistance.y,
                    -5.0f * drawn / 36.0f);
}

TEST_F(TextStyles, EachStylePicksItsRecordAndSwitchesItsEffects) {
    TextSettingsData data;
    // The four scales turn the base size 40 into 40, 20, 80 and 10, so a label reading the wrong
    // record shows a wrong size. The switches cover all four combinations of outline and shadow.
    data.t1 = style(1.0f, true, false);
    data.t2 = style(0.5f, false, true);
    data.t3 = style(2.0f, false, false);
    data.t4 = style(0.25f, true, true);
    useStyles(data);
    struct Case {
        TextType type;
        float size;
        bool outline;
        bool shadow;
    };
    for (const Case& c : std::vector<Case>{{TextType::t1, 40, true, false},
                                           {TextType::t2, 20, false, true},
                                           {TextType::t3, 80, false, false},
                                           {TextType::t4, 10, true, true}}) {
        SCOPED_TRACE(std::string(textTypeName(c.type)));
        platform::TextLabel& label = styled(c.type, 40);
        EXPECT_EQ(label.fontSize, c.size);
        // Both components must exist even when the record turns them off, as t3 does for both: an
        // effect switched off is a disabled component, not an absent one.
        EXPECT_EQ(label.gameObject().getComponent<platform::TextOutline>()->enabled(), c.outline);
        EXPECT_EQ(label.gameObject().getComponent<platform::TextShadow>()->enabled(), c.shadow);
    }
}

TEST_F(TextStyles, AButtonLabelTakesFontAndSizeButKeepsItsOwnEffects) {
    TextSettingsData data;
    // The record asks for both effects, so if a button style applied them, the outline below would
    // be enabled with distance 2, 2 and a shadow would appear.
    data.b1 = style(1.5f, true, true);
    useStyles(data);
    platform::GameObject& object = engine->createObject("Caption");
    auto& label = object.addComponent<platform::TextLabel>();
    auto& outline = object.addComponent<platform::TextOutline>();
    outline.effectDistance = {4.0f, -4.0f};
    outline.setEnabled(false);
    auto& script = object.addComponent<TextScript>();
    script.textType = TextType::b1;
    script.realFontSize = 30;
    script.Init();
    // 30 x 1.5 = 45: size and font come from the record even though its effects are ignored.
    EXPECT_EQ(label.fontSize, 45.0f);
    EXPECT_EQ(label.font, "DejaVuSans-Bold");
    EXPECT_FALSE(outline.enabled());
    EXPECT_EQ(outline.effectDistance, glm::vec2(4.0f, -4.0f));
    EXPECT_EQ(object.getComponent<platform::TextShadow>(), nullptr);
}

TEST_F(TextStyles, MissingStyleDataLogsOneErrorAndLeavesTheBaseSize) {
    TextSettingsData data;
    // This record has no font settings at all, while t3 below has settings with scale 2. If that
    // scale were applied despite the error, the size would be 48 instead of the 24 expected for
    // every case.
    data.t2.fontSettings.reset();
    data.t3.fontSettings = FontSettings{"", 2.0f};
    struct Case {
        // False leaves the shared settings pointer null. Type none expects no error whether or not
        // settings are loaded, since such a label asks for no style.
        bool loaded;
        TextType type;
        std::string error;  // empty: none
    };
    for (const Case& c : std::vector<Case>{
             {false, TextType::t1, "TextSettings null"},
             {false, TextType::none, ""},
             {true, TextType::none, ""},
             {true, TextType::t2, "textSettings t2 FontSettings null"},
             {true, TextType::t3, "textSettings t3 FontSettings Font null"},
             {true, static_cast<TextType>(9), "TextSettings null"},
         }) {
        SCOPED_TRACE(c.error);
        // The pointer outlives each pass, so it is cleared first; otherwise an unloaded case could
        // find styles left by earlier code.
        Kivo::TextSettingsData.reset();
        if (c.loaded) useStyles(data);
        // Cleared just before the build, so the counts below cover this case alone.
        log.clear();
        // Created the way a scene builds it, so creation and the enable that follows
        // both count.
        platform::GameObject* object = nullptr;
        {
            // The script's fields are assigned after addComponent but inside the scope, and the
            // expected errors depend on them, so styling has to see the assigned values. The scope
            // must close before the checks run.
            platform::Engine::BuildScope build(*engine);
            object = &engine->createObject("Label");
            object->addComponent<platform::TextLabel>().font = "Authored";
            auto& script = object->addComponent<TextScript>();
            script.textType = c.type;
            script.realFontSize = 24;
        }
        const auto& label = *object->getComponent<platform::TextLabel>();
        EXPECT_EQ(label.fontSize, 24.0f);
        EXPECT_EQ(label.font, "Authored");
        // The total is checked as well as the text: creation and enabling may each try to style
        // the label, yet the problem is to be reported once.
        EXPECT_EQ(countLevel(platform::LogLevel::Error), c.error.empty() ? 0 : 1);
        if (!c.error.empty()) {
            EXPECT_EQ(log.count(c.error), 1);
        }
        EXPECT_EQ(object->getComponent<platform::TextOutline>(), nullptr);
    }
}

TEST_F(TextStyles, EveryEnableRestylesTheLabel) {
    TextSettingsData data;
    data.t1 = style(2.0f, true, false);
    useStyles(data);
    platform::TextLabel& label = styled(TextType::t1, 20);
    // Spoils the size and the outline by hand, so only a fresh styling can bring back 20 x 2 = 40
    // and the enabled outline.
    label.fontSize = 99.0f;
    label.gameObject().getComponent<platform::TextOutline>()->setEnabled(false);
    label.gameObject().setActive(false);
    label.gameObject().setActive(true);
    EXPECT_EQ(label.fontSize, 40.0f);
    EXPECT_TRUE(label.gameObject().getComponent<platform::TextOutline>()->enabled());
}

}  // namespace
}  // namespace carpool
