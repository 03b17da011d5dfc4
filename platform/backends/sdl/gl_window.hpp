#pragma once
// An SDL window with an OpenGL ES 3.0 context and the GL renderer that draws into it: what
// the desktop window and offscreen pictures share. It keeps SDL's video running for its
// lifetime; when no usable context can be had it says why in one line.

#include <memory>
#include <string>

#include <glm/vec2.hpp>

struct SDL_Window;

namespace platform {

class GlRenderer;

struct GlWindowRequest {
    std::string title = "Carpool";
    int width = 720;  // in window points
    int height = 1280;
    bool visible = true;     // false: a hidden window (offscreen pictures)
    bool resizable = false;  // the desktop window can be dragged to another size
    // Scales the size down to fit the display (see window_fit.hpp).
    bool fitToDisplay = false;
    // The video driver to use when the SDL_VIDEODRIVER environment variable names none
    // (empty: SDL chooses). Only the first window of a process picks the driver.
    std::string defaultDriver;
    // Samples per pixel the renderer smooths edges with, as many as the driver has.
    int samples = 4;
    // The same on a driver that rasterises on the CPU (Mesa's llvmpipe, SwiftShader),
    // where four samples cost about three times the frame: an interactive window keeps
    // its frame rate there, a picture keeps its smooth edges.
    int softwareSamples = 4;
};

// True when the current context's driver rasterises on the CPU (Mesa's llvmpipe or
// softpipe, SwiftShader), by the renderer name it reports.
bool cpuRasteriser();

class GlWindow {
  public:
    struct Opened {
        std::unique_ptr<GlWindow> window;
        std::string error;  // why there is no window, when there is none
    };
    static Opened open(const GlWindowRequest& request);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    SDL_Window* sdlWindow() const { return window_; }
    GlRenderer& renderer() { return *renderer_; }
    // Pixels the context draws; more than the window's points on a high-density screen.
    glm::ivec2 drawableSize() const;
    glm::ivec2 windowSize() const;
    // Makes this window's context the one GL calls go to (several may be open).
    void makeCurrent();
    // Asks for vertical sync on or off; true when the driver now does what was asked.
    bool setVsync(bool on);
    void swap();

  private:
    GlWindow() = default;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool video_ = false;  // this window holds a reference on SDL's video subsystem
    std::unique_ptr<GlRenderer> renderer_;
};

}  // namespace platform
