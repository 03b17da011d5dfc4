#pragma once
// The desktop front end: an SDL2 window with an OpenGL ES 3.0 context. It feeds the
// pointer (mouse, or touch through SDL's mouse emulation) and the window size to the
// engine, measures real frame time, and draws each frame with the GL renderer. With
// SDL's "offscreen" video driver it needs no display, which the pixel tests use.

#include <memory>
#include <string>
#include <vector>

namespace platform {

class Engine;
class GlWindow;

struct DesktopOptions {
    int width = 540;
    int height = 960;
    std::string title = "Carpool";
    int maxFrames = -1;  // stop after this many frames; -1: until the window closes
};

class DesktopWindow {
  public:
    // None (with a log line) when there is no display or no GLES 3 context.
    static std::unique_ptr<DesktopWindow> open(const DesktopOptions& options);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // Handles pending window events; false once the window was closed.
    bool pumpEvents(Engine& engine);
    void present(Engine& engine);
    // Runs the frame loop until the window closes (or maxFrames); returns frames run.
    int run(Engine& engine, int maxFrames);

    int drawableWidth() const { return width_; }
    int drawableHeight() const { return height_; }
    std::vector<unsigned char> readPixels() const;

  private:
    DesktopWindow() = default;
    void updateSize(Engine& engine);

    std::unique_ptr<GlWindow> gl_;
    int width_ = 0, height_ = 0;
    float pointScale_ = 1.0f;  // drawable pixels per window point (high-DPI screens)
};

}  // namespace platform
