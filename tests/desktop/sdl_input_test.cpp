// SDL's events as the engine's input: the mouse and one finger as the pointer, in drawable
// pixels on a dense screen too; the mouse copies of touches and a second finger ignored;
// typed text and the editing keys; Escape quits unless a text field is being edited.

#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "platform/backends/headless/headless_driver.hpp"
#include "platform/backends/sdl/sdl_input.hpp"
#include "platform/core/engine.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/ui_components.hpp"
#include "platform/ui/ui_layout.hpp"

using namespace platform;

namespace {

SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event keyDown(SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event text(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
    return e;
}

SDL_Event focusLost() {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    return e;
}

// The engine's input as the frame's input step delivers it.
struct Delivered {
    std::vector<PointerEvent> pointer;
    std::vector<TypingEvent> typing;
};

// Hands the events to SdlInput as a window of 400 x 300 points would, on a screen of
// two drawable pixels per point, and returns what the engine then delivers.
struct SdlEvents : ::testing::Test {
    Engine engine;
    SdlInput input;
    Delivered delivered;
    std::vector<SdlInput::Outcome> outcomes;

    void SetUp() override {
        engine.input().pointerEvents.add(
            [this](const PointerEvent& e) { delivered.pointer.push_back(e); });
        engine.input().typingEvents.add(
            [this](const TypingEvent& e) { delivered.typing.push_back(e); });
    }
    // Hands the events over; the engine takes them at the start of its next frame.
    void hand(const std::vector<SDL_Event>& events) {
        for (const SDL_Event& e : events)
            outcomes.push_back(input.handle(e, engine, 2.0f, {800, 600}));
    }
    void send(const std::vector<SDL_Event>& events) {
        hand(events);
        engine.input().applyQueued();
    }
};

void expectPointer(const std::vector<PointerEvent>& got,
                   const std::vector<std::pair<PointerPhase, glm::vec2>>& expected) {
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].phase, expected[i].first) << "event " << i;
        EXPECT_EQ(got[i].position, expected[i].second) << "event " << i;
    }
}

TEST_F(SdlEvents, TheLeftMouseButtonIsTheFingerInDrawablePixels) {
    send({mouseMotion(10, 20), mouseButton(SDL_MOUSEBUTTONDOWN, 100, 50),
          mouseButton(SDL_MOUSEBUTTONDOWN, 110, 50, SDL_BUTTON_RIGHT),
          mouseButton(SDL_MOUSEBUTTONUP, 120, 60, SDL_BUTTON_RIGHT),
          mouseButton(SDL_MOUSEBUTTONUP, 101, 51)});
    expectPointer(delivered.pointer, {{PointerPhase::Move, {20, 40}},
                                      {PointerPhase::Down, {200, 100}},
                                      {PointerPhase::Up, {202, 102}}});
}

TEST_F(SdlEvents, OneFingerIsTheFingerAndTheMouseCopiesOfTouchesAreIgnored) {
    send({finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f),
          // SDL's mouse copy of the touch, a second finger and the mouse meanwhile
          mouseButton(SDL_MOUSEBUTTONDOWN, 100, 150, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
          finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f), mouseMotion(5, 5),
          mouseButton(SDL_MOUSEBUTTONDOWN, 5, 5), finger(SDL_FINGERMOTION, 8, 0.8f, 0.8f),
          finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f), finger(SDL_FINGERUP, 8, 0.8f, 0.8f),
          finger(SDL_FINGERUP, 7, 0.5f, 0.25f),
          // and a finger copy of a mouse click
          finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f, SDL_MOUSE_TOUCHID)});
    expectPointer(delivered.pointer, {{PointerPhase::Down, {200, 300}},
                                      {PointerPhase::Move, {400, 300}},
                                      {PointerPhase::Up, {400, 150}}});
    // Once the finger is up, the next one (or the mouse) takes the pointer.
    delivered.pointer.clear();
    send({finger(SDL_FINGERDOWN, 8, 0.5f, 0.5f), finger(SDL_FINGERUP, 8, 0.5f, 0.5f),
          mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10), mouseButton(SDL_MOUSEBUTTONUP, 10, 10)});
    expectPointer(delivered.pointer, {{PointerPhase::Down, {400, 300}},
                                      {PointerPhase::Up, {400, 300}},
                                      {PointerPhase::Down, {20, 20}},
                                      {PointerPhase::Up, {20, 20}}});
}

TEST_F(SdlEvents, APressThatLosesTheFocusIsLetGoOnNothingAndTheNextPressIsHeard) {
    send({mouseButton(SDL_MOUSEBUTTONDOWN, 100, 50), focusLost(),
          mouseButton(SDL_MOUSEBUTTONDOWN, 30, 40)});
    expectPointer(delivered.pointer, {{PointerPhase::Down, {200, 100}},
                                      {PointerPhase::Up, {-1, -1}},
                                      {PointerPhase::Down, {60, 80}}});
}

TEST_F(SdlEvents, TextAndEditingKeysGoToTypingAndEscapeQuits) {
    send({text("4"), text("é"), keyDown(SDLK_BACKSPACE), keyDown(SDLK_BACKSPACE, true),
          keyDown(SDLK_RETURN), keyDown(SDLK_RETURN, true), keyDown(SDLK_KP_ENTER),
          keyDown(SDLK_TAB), keyDown(SDLK_a), keyDown(SDLK_ESCAPE)});
    ASSERT_EQ(delivered.typing.size(), 7u);
    EXPECT_EQ(delivered.typing[0].text, "4");
    EXPECT_EQ(delivered.typing[1].text, "é");
    const Key keys[] = {Key::Backspace, Key::Backspace, Key::Enter, Key::Enter, Key::Tab};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_TRUE(delivered.typing[i + 2].isKey);
        EXPECT_EQ(delivered.typing[i + 2].key, keys[i]) << "key " << i;
    }
    // Escape with nothing being edited ends the program; it is no typing event.
    EXPECT_EQ(outcomes.back(), SdlInput::Outcome::Quit);
    outcomes.pop_back();
    for (SdlInput::Outcome o : outcomes) EXPECT_EQ(o, SdlInput::Outcome::Continue);
}

TEST_F(SdlEvents, EscapeWhileATextFieldIsEditedGivesUpTheEditInstead) {
    engine.screen().resize(800, 600);
    auto& canvas = engine.createObject("Canvas");
    canvas.addComponent<Canvas>();
    auto& box = engine.createObject("Box", &canvas);
    box.addComponent<RectTransform>().stretchToParent();
    box.addComponent<Image>();
    auto& field = box.addComponent<InputField>();
    field.text = "3";
    HeadlessDriver driver(engine);
    driver.step();
    hand({mouseButton(SDL_MOUSEBUTTONDOWN, 200, 150)});
    driver.step();
    hand({mouseButton(SDL_MOUSEBUTTONUP, 200, 150)});
    driver.step();
    ASSERT_TRUE(field.isFocused());

    hand({text("7"), keyDown(SDLK_ESCAPE)});
    driver.step();
    EXPECT_EQ(outcomes.back(), SdlInput::Outcome::Continue);
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(field.text, "3");  // the edit was given up
    // Nothing is edited now: the next Escape ends the program.
    hand({keyDown(SDLK_ESCAPE)});
    EXPECT_EQ(outcomes.back(), SdlInput::Outcome::Quit);
}

TEST_F(SdlEvents, ClosingTheWindowQuits) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    send({quit});
    EXPECT_EQ(outcomes.back(), SdlInput::Outcome::Quit);
}

}  // namespace
