#pragma once
// SDL's input events as the engine's input: the left mouse button or one finger is the
// primary pointer (in drawable pixels, origin top-left), typed text and the editing keys
// go to the typing queue. Escape ends the program unless a text field is being edited,
// where it gives up the edit instead. A press that loses the window's focus is let go
// off the screen, so it taps nothing and the next press is heard.

#include <cstdint>

#include <glm/vec2.hpp>

union SDL_Event;

namespace platform {

class Engine;

class SdlInput {
  public:
    enum class Outcome { Continue, Quit };

    // `pointScale` is drawable pixels per window point (2 on a double-density screen);
    // fingers come as fractions of the window, taken of `drawable`.
    Outcome handle(const SDL_Event& event, Engine& engine, float pointScale, glm::ivec2 drawable);

  private:
    enum class Owner { None, Mouse, Finger };

    // Who holds the pointer while it is down: a second finger or the mouse during a touch
    // (and a finger during a click) are ignored.
    Owner owner_ = Owner::None;
    std::int64_t finger_ = 0;
};

}  // namespace platform
