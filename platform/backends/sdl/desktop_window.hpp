#pragma once
// The desktop front end: the game in an SDL2 window with an OpenGL ES 3.0 context. The
// window opens in portrait at the game's design size scaled to fit the display and can be
// resized; the engine's screen and safe area follow its drawable size. Input comes through
// SdlInput, the frame rate is held by FramePacer at the game's target, rumble and dialogs
// are the SDL device's. A request to quit (closing the window, Escape, a terminate
// signal) ends the loop after the frame that saw it, so no frame's work, a save
// included, is cut short. While the window has lost the focus or is minimised no frame
// runs: the whole game, game time and real time alike, waits where it was, and the time
// away is not counted. With SDL's "offscreen" video driver it needs no display.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/backends/sdl/frame_pacer.hpp"
#include "platform/backends/sdl/sdl_input.hpp"
#include "platform/backends/sdl/window_fit.hpp"
#include "platform/backends/sdl/window_focus.hpp"

struct SDL_Window;

namespace platform {

class Engine;
class GlWindow;

struct DesktopOptions {
    // In window points; scaled down to fit the display.
    int width = kPortraitDesignSize.x;
    int height = kPortraitDesignSize.y;
    std::string title = "Carpool";
};

class DesktopWindow {
  public:
    // None (with a log line) when there is no display or no GLES 3 context.
    static std::unique_ptr<DesktopWindow> open(const DesktopOptions& options);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // Hands pending events to the engine and gives its screen the drawable size; false
    // once the player asked to quit.
    bool pumpEvents(Engine& engine);
    // Draws the engine's frame and shows it (not while the window is minimised).
    void present(Engine& engine);
    // The player has left the window: it lost the focus or is minimised.
    bool away() const { return focus_.away(); }

    struct Turn {
        bool ran = false;  // a frame ran and is on the screen
        bool open = true;  // no quit was asked for
    };
    // One turn of the loop: pending events, then, unless the window is away, a frame of
    // the time since the last one (the first after a return counts none) on the screen.
    // Away, a window that was uncovered shows the paused frame again.
    Turn turn(Engine& engine);
    // Runs turns until a quit (the frame that saw it still runs to its end), until
    // maxFrames frames when that is not negative, or until `afterFrame` (asked once each
    // frame is on the screen) says false; returns the frames run. Away, it sleeps until
    // an event comes.
    int run(Engine& engine, int maxFrames = -1, const std::function<bool()>& afterFrame = {});

    int drawableWidth() const { return width_; }
    int drawableHeight() const { return height_; }
    // Samples per pixel the frames are smoothed with (none on a CPU rasteriser).
    int samples() const;
    std::vector<unsigned char> readPixels() const;
    SDL_Window* sdlWindow() const;

  private:
    DesktopWindow() = default;
    void updateSize(Engine& engine);
    // Follows the game's frame-rate settings and sleeps until the next frame is due.
    void pace(const Engine& engine);

    std::unique_ptr<GlWindow> gl_;
    SdlInput input_;
    WindowFocus focus_;
    FramePacer pacer_;
    bool pacing_ = false;
    bool uncovered_ = false;  // shown again while away; the paused frame is drawn anew
    double lastStart_ = 0.0;  // when the last frame started, in seconds
    int width_ = 0, height_ = 0;
    float pointScale_ = 1.0f;  // drawable pixels per window point (high-density screens)
};

}  // namespace platform
