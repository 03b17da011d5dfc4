/*
 * Turns each SDL event into at most one call on the engine's Input and tells the caller whether to
 * go on. The pointer cases share `owner_`: a press is passed on only while nobody holds the
 * pointer, and a release only from its holder, so presses and releases reach the engine in pairs.
 * Losing the focus ends a hold early. Text and keys take no notice of the owner.
 */
#include "platform/backends/sdl/sdl_input.hpp"

#include <SDL.h>

#include "platform/core/engine.hpp"
#include "platform/ui/ui_input.hpp"

namespace platform {
namespace {

// Where a press that lost the window's focus is released: on nothing.
constexpr glm::vec2 kOffScreen{-1.0f, -1.0f};

// Without a UiInput service nothing counts as being edited, so Escape quits.
bool editingText(Engine& engine) {
    const UiInput* ui = engine.findService<UiInput>();
    return ui && ui->focused();
}

}  // namespace

SdlInput::Outcome SdlInput::handle(const SDL_Event& event, Engine& engine, float pointScale,
                                   glm::ivec2 drawable) {
    Input& input = engine.input();
    switch (event.type) {
        case SDL_QUIT:
            return Outcome::Quit;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touches reach us as finger events; their mouse copies would press twice.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                break;
            const glm::vec2 at = glm::vec2(event.button.x, event.button.y) * pointScale;
            // A click begun while a finger holds the pointer is dropped whole: its release finds
            // the owner is not Mouse, even if the finger has lifted by then.
            if (event.type == SDL_MOUSEBUTTONDOWN && owner_ == Owner::None) {
                owner_ = Owner::Mouse;
                input.pointerDown(at);
            } else if (event.type == SDL_MOUSEBUTTONUP && owner_ == Owner::Mouse) {
                owner_ = Owner::None;
                input.pointerUp(at);
            }
            break;
        }
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID || owner_ == Owner::Finger) break;
            input.pointerMove(glm::vec2(event.motion.x, event.motion.y) * pointScale);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger copies of mouse clicks (when SDL is asked to make them) are not touches.
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            // A finger at (0.5, 0.25) on a 1440 x 2560 drawable lands at (720, 640).
            const glm::vec2 at = glm::vec2(event.tfinger.x, event.tfinger.y) * glm::vec2(drawable);
            // The owner is checked as well as the id, because finger_ keeps its old value after a
            // touch ends.
            const bool mine = owner_ == Owner::Finger && finger_ == event.tfinger.fingerId;
            if (event.type == SDL_FINGERDOWN && owner_ == Owner::None) {
                owner_ = Owner::Finger;
                finger_ = event.tfinger.fingerId;
                input.pointerDown(at);
            } else if (event.type == SDL_FINGERMOTION && mine) {
                input.pointerMove(at);
            } else if (event.type == SDL_FINGERUP && mine) {
                owner_ = Owner::None;
                input.pointerUp(at);
            }
            break;
        }
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && owner_ != Owner::None) {
                // With the owner cleared, a late release of the same press matches nobody and is
                // not sent twice.
                owner_ = Owner::None;
                input.pointerUp(kOffScreen);
            }
            break;
        case SDL_TEXTINPUT:
            input.typeText(event.text.text);
            break;
        case SDL_KEYDOWN:
            switch (event.key.keysym.sym) {
                case SDLK_BACKSPACE:
                    input.pressKey(Key::Backspace);
                    break;
                case SDLK_RETURN:
                case SDLK_KP_ENTER:
                    if (!event.key.repeat) input.pressKey(Key::Enter);
                    break;
                case SDLK_TAB:
                    if (!event.key.repeat) input.pressKey(Key::Tab);
                    break;
                case SDLK_ESCAPE:
                    // Repeats are dropped before the text field is asked: the first press may end
                    // the edit, and a key still held would then quit the program.
                    if (event.key.repeat) break;
                    if (!editingText(engine)) return Outcome::Quit;
                    input.pressKey(Key::Escape);
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
    return Outcome::Continue;
}

}  // namespace platform
