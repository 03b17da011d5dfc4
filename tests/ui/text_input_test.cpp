// Typing into the UI: a tap focuses a text field, typed text and the editing keys change
// it, and what the player sees on the field's labels follows.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backends/headless/headless_driver.hpp"
#include "platform/core/engine.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/ui_components.hpp"
#include "platform/ui/ui_layout.hpp"

using namespace platform;

namespace {

// Tests typing at two levels. The first two tests queue input on a bare Engine and check what
// listeners receive when a frame is stepped. The Form tests tap, type and press keys on a small
// canvas through a HeadlessDriver, then compare the field's text, its labels and what the
// listeners recorded. Queued input does nothing until a step, so Form's helpers step one frame
// after each event they queue.
TEST(Typing, EventsArriveAtFrameStartInTheOrderQueuedWithPointerEvents) {
    Engine engine;
    std::vector<std::string> seen;
    engine.input().typingEvents.add([&](const TypingEvent& e) {
        seen.push_back(e.isKey ? "key " + std::to_string(static_cast<int>(e.key)) : e.text);
    });
    engine.input().pointerEvents.add([&](const PointerEvent&) { seen.push_back("pointer"); });
    engine.input().typeText("4");
    engine.input().pointerDown({1, 1});
    engine.input().pressKey(Key::Backspace);
    engine.input().typeText("");  // nothing typed, no event
    EXPECT_TRUE(seen.empty());
    // Undelivered input counts as pending work, even though no listener has run yet.
    EXPECT_TRUE(engine.hasPendingWork());
    engine.step(1.0f / 60);
    // Four calls give three entries, as the empty text queues nothing. "key 0" is the numeric
    // value of Key::Backspace, so reordering that enum breaks this line.
    EXPECT_EQ(seen, (std::vector<std::string>{"4", "pointer", "key 0"}));
}

TEST(Typing, InputIsBoundedBeforeItIsQueued) {
    Engine engine;
    std::vector<std::string> texts;
    // Key events add an entry too, so the size of texts counts every typing event delivered.
    engine.input().typingEvents.add([&](const TypingEvent& e) { texts.push_back(e.text); });
    // 100 three-byte characters: cut to whole characters within the byte limit.
    std::string euros;
    for (int i = 0; i < 100; ++i) euros += "\xE2\x82\xAC";
    engine.input().typeText(euros);
    // With the text already queued, this makes kMaxQueued + 11 events. The excess is dropped from
    // the end, so the text stays first.
    for (std::size_t i = 0; i < Input::kMaxQueued + 10; ++i) engine.input().pressKey(Key::Tab);
    engine.step(1.0f / 60);
    ASSERT_EQ(texts.size(), Input::kMaxQueued);
    // Integer division rounds the limit down to a multiple of three: a limit of 64, say, would
    // keep 63 bytes. The 300 bytes typed must exceed the limit for the cut to be tested.
    EXPECT_EQ(texts[0].size(), Input::kMaxTypedBytes / 3 * 3);
    EXPECT_EQ(texts[0], euros.substr(0, Input::kMaxTypedBytes / 3 * 3));
}

// A canvas with a text field (its text and placeholder labels) in the upper half and a
// button in the lower half.
struct Form : ::testing::Test {
    Engine engine;
    // Declared after engine because it is built from a reference to it.
    HeadlessDriver driver{engine};
    InputField* field = nullptr;
    TextLabel* shown = nullptr;
    TextLabel* placeholder = nullptr;
    std::vector<std::string> ended;
    int clicks = 0;
    // Screen points count down from the top while anchors count up from the bottom. On the
    // 1920-pixel screen the field covers 0 to 960, with its middle at 480, and the button's middle
    // is at 1440.
    const glm::vec2 onField{540, 480};  // pixels from the top
    const glm::vec2 onButton{540, 1440};

    // bottom and top are fractions of the parent's height. With zero offsets the rectangle is
    // exactly the span between the anchors, so 0 and 1 fill the parent.
    GameObject& half(const char* name, GameObject& parent, float bottom, float top) {
        auto& o = engine.createObject(name, &parent);
        auto& r = o.addComponent<RectTransform>();
        r.anchorMin = {0.0f, bottom};
        r.anchorMax = {1.0f, top};
        r.offsetMin = r.offsetMax = glm::vec2(0.0f);
        return o;
    }

    void SetUp() override {
        engine.screen().resize(1080, 1920);
        auto& canvas = engine.createObject("Canvas");
        canvas.addComponent<Canvas>();
        auto& box = half("Box", canvas, 0.5f, 1.0f);
        // The Image gives a tap something to hit; the labels laid over the box are not tap
        // targets.
        box.addComponent<Image>();
        field = &box.addComponent<InputField>();
        shown = &half("Text", box, 0.0f, 1.0f).addComponent<TextLabel>();
        placeholder = &half("Placeholder", box, 0.0f, 1.0f).addComponent<TextLabel>();
        placeholder->text = "Level";
        field->textComponent = shown;
        field->placeholder = placeholder;
        field->onEndEdit.add([this](const std::string& text) { ended.push_back(text); });
        auto& button = half("Button", canvas, 0.0f, 0.5f);
        button.addComponent<Image>();
        button.addComponent<Button>().onClick.add([this] { ++clicks; });
        driver.step();
    }
    void type(const std::string& text) {
        engine.input().typeText(text);
        driver.step();
    }
    void press(Key key) {
        engine.input().pressKey(key);
        driver.step();
    }
};

TEST_F(Form, ATapFocusesTheFieldAndTypingEditsIt) {
    type("12");  // not focused yet: nothing changes
    EXPECT_EQ(field->text, "");
    EXPECT_TRUE(placeholder->enabled());

    driver.tap(onField);
    ASSERT_TRUE(field->isFocused());
    // Focus alone hides the placeholder, while the text is still empty.
    EXPECT_FALSE(placeholder->enabled());
    type("12");
    press(Key::Backspace);
    type("7");
    // "12" loses its last character to Backspace and gains "7".
    EXPECT_EQ(field->text, "17");
    // The caret belongs to the label only; field->text never contains it.
    EXPECT_EQ(shown->text, "17|");  // the caret shows where typing goes

    press(Key::Enter);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(shown->text, "17");
    EXPECT_EQ(ended, (std::vector<std::string>{"17"}));
    type("9");
    EXPECT_EQ(field->text, "17");
}

// One press does both jobs: it takes the focus from the field and still counts as the start of a
// click on the button.
TEST_F(Form, APressElsewhereEndsTheEditAndTheButtonStillGetsItsClick) {
    driver.tap(onField);
    type("5");
    driver.tap(onButton);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(field->text, "5");
    EXPECT_EQ(ended, (std::vector<std::string>{"5"}));
}

TEST_F(Form, EscapePutsBackTheTextTheEditStartedWith) {
    // Set before the tap, since Escape restores the text held when the edit began.
    field->text = "3";
    driver.tap(onField);
    type("4");
    press(Key::Backspace);
    press(Key::Backspace);
    EXPECT_EQ(field->text, "");
    press(Key::Escape);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(field->text, "3");
    EXPECT_EQ(shown->text, "3");
}

TEST_F(Form, ContentTypeAndLimitDecideWhatIsKept) {
    // A limit of 0 means no limit: the first case keeps five characters with it.
    struct Case {
        InputField::ContentType type;
        std::size_t limit;
        std::string typed;
        std::string kept;
        std::string afterBackspace;
    };
    using CT = InputField::ContentType;
    // In the first case the leading minus stays, while the letter, the second minus and the space
    // go. In the malformed case \xFF and the lone \xC3 are dropped, and "x" is the third
    // character, so "yz" exceeds the limit.
    for (const Case& c : std::vector<Case>{
             {CT::IntegerNumber, 0, "-1a2-3 4", "-1234", "-123"},
             {CT::IntegerNumber, 3, "123456", "123", "12"},
             {CT::Standard, 0,
              "a\tb\x7F"
              "c\n",
              "abc", "ab"},
             // Malformed bytes go; whole characters stay, count as one each and are
             // erased whole.
             {CT::Standard, 3, "\xC3\xA9\xFF\xE2\x82\xAC\xC3xyz",
              "\xC3\xA9\xE2\x82\xAC"
              "x",
              "\xC3\xA9\xE2\x82\xAC"},
             {CT::Standard, 0, "\xE2\x82\xAC", "\xE2\x82\xAC", ""},
         }) {
        SCOPED_TRACE(c.typed);
        field->text.clear();
        field->contentType = c.type;
        field->characterLimit = c.limit;
        driver.tap(onField);
        type(c.typed);
        EXPECT_EQ(field->text, c.kept);
        press(Key::Backspace);
        EXPECT_EQ(field->text, c.afterBackspace);
        // Ends the edit, so the next case, which reuses this field, begins with a fresh tap and
        // focus.
        press(Key::Enter);
    }
}

TEST_F(Form, AHiddenFieldTakesNoTypingAndANonInteractableOneNoFocus) {
    driver.tap(onField);
    field->gameObject().setActive(false);
    type("8");
    field->gameObject().setActive(true);
    // The field is visible again but still ignores typing: hiding it ended the focus rather than
    // pausing it.
    type("8");
    EXPECT_EQ(field->text, "");
    EXPECT_FALSE(field->isFocused());

    field->interactable = false;
    driver.tap(onField);
    EXPECT_FALSE(field->isFocused());
}

}  // namespace
