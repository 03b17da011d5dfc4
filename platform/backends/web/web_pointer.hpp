#pragma once
// The browser's mouse and touch events as the game's one pointer. The left mouse button
// or one finger is the pointer; while one holds it, the other and every further finger
// are ignored. A touch the browser cancels (a system gesture), a lost focus or a hidden
// page lets go of a held pointer off the screen, so it taps nothing and the next press is
// heard. Positions are in drawing-buffer pixels from the top left.

#include <glm/vec2.hpp>

namespace platform {

class Input;

class WebPointer {
  public:
    static constexpr int kLeftButton = 0;

    explicit WebPointer(Input& input) : input_(input) {}

    void mouseDown(glm::vec2 at, int button);
    void mouseMove(glm::vec2 at);
    void mouseUp(glm::vec2 at, int button);
    void touchStart(long finger, glm::vec2 at);
    void touchMove(long finger, glm::vec2 at);
    void touchEnd(long finger, glm::vec2 at);
    void touchCancel(long finger);
    void letGo();

    bool held() const { return owner_ != Owner::None; }

  private:
    enum class Owner { None, Mouse, Finger };

    Input& input_;
    Owner owner_ = Owner::None;
    long finger_ = 0;
};

}  // namespace platform
