#pragma once
// Whether the player is at the game's window, from SDL's window events: the window is
// away while it has lost the input focus or is minimised, and back once it has the focus
// and is shown again. The desktop loop runs no frame while the window is away, so the
// game pauses where it was and resumes from there.

union SDL_Event;

namespace platform {

class WindowFocus {
  public:
    void handle(const SDL_Event& event);
    bool away() const { return unfocused_ || minimised_; }
    // True once after the window came back from being away.
    bool takeReturn();

  private:
    void update(bool unfocused, bool minimised);

    // A window starts at the player's: some drivers never report a first focus.
    bool unfocused_ = false;
    bool minimised_ = false;
    bool returned_ = false;
};

}  // namespace platform
