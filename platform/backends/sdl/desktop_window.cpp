#include "platform/backends/sdl/desktop_window.hpp"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/audio/audio.hpp"
#include "platform/backends/sdl/gl_window.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/render/gl/gl_renderer.hpp"

namespace platform {
namespace {

// A frame longer than this (a breakpoint, a dragged window, a modal dialog) counts as this
// long, so the game does not jump.
constexpr float kMaxFrameTime = 0.1f;
// Away from the window the loop looks for events at least this often (milliseconds).
constexpr int kAwayWaitMs = 250;
constexpr float kDesktopPointsPerMillimetre = 96.0f / 25.4f;

double secondsNow() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

int displayRefreshRate(SDL_Window* window) {
    SDL_DisplayMode mode{};
    if (SDL_GetWindowDisplayMode(window, &mode) != 0) return 0;
    return mode.refresh_rate;
}

}  // namespace

int DesktopWindow::samples() const {
    return gl_->renderer().samples();
}

std::unique_ptr<DesktopWindow> DesktopWindow::open(const DesktopOptions& options) {
    // SDL would fall back to drawing on the console or to an invisible window; without a
    // display (and no driver asked for by name) the game runs headless instead.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") &&
        !std::getenv("SDL_VIDEODRIVER")) {
        log::info("no display");
        return nullptr;
    }
    GlWindowRequest request;
    request.title = options.title;
    request.width = options.width;
    request.height = options.height;
    request.resizable = true;
    request.fitToDisplay = true;
    request.softwareSamples = 0;
    GlWindow::Opened opened = GlWindow::open(request);
    if (!opened.window) {
        log::info(opened.error);
        return nullptr;
    }
    std::unique_ptr<DesktopWindow> self(new DesktopWindow());
    self->gl_ = std::move(opened.window);
    self->lastStart_ = secondsNow();
    return self;
}

DesktopWindow::~DesktopWindow() = default;

SDL_Window* DesktopWindow::sdlWindow() const {
    return gl_->sdlWindow();
}

void DesktopWindow::updateSize(Engine& engine) {
    const glm::ivec2 points = gl_->windowSize();
    const glm::ivec2 drawable = gl_->drawableSize();
    // A minimised window may report nothing; the game keeps the size it had.
    if (drawable.x <= 0 || drawable.y <= 0) return;
    width_ = drawable.x;
    height_ = drawable.y;
    pointScale_ = points.x > 0 ? static_cast<float>(width_) / static_cast<float>(points.x) : 1.0f;
    Screen& screen = engine.screen();
    if (screen.width != width_ || screen.height != height_) screen.resize(width_, height_);
    // A desktop's point is a 96th of an inch (a mouse needs no finger's margin anyway).
    screen.pixelsPerMillimetre = pointScale_ * kDesktopPointsPerMillimetre;
}

bool DesktopWindow::pumpEvents(Engine& engine) {
    updateSize(engine);
    bool open = true;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            updateSize(engine);
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED)
            uncovered_ = true;
        focus_.handle(event);
        if (input_.handle(event, engine, pointScale_, {width_, height_}) == SdlInput::Outcome::Quit)
            open = false;
    }
    return open;
}

void DesktopWindow::present(Engine& engine) {
    if (SDL_GetWindowFlags(gl_->sdlWindow()) & SDL_WINDOW_MINIMIZED) return;
    gl_->makeCurrent();
    gl_->renderer().draw(engine, width_, height_);
    gl_->swap();
}

std::vector<unsigned char> DesktopWindow::readPixels() const {
    return gl_->renderer().readPixels(width_, height_);
}

void DesktopWindow::pace(const Engine& engine) {
    const FrameRateRequest request{engine.time().targetFrameRate, engine.time().vSyncCount,
                                   displayRefreshRate(gl_->sdlWindow())};
    // The game may change its settings at any frame (start-up does in its first).
    if (!pacing_ || request != pacer_.request()) {
        const bool vsync = gl_->setVsync(FramePacer::wantsVsync(request));
        pacer_.start(request, vsync, secondsNow());
        pacing_ = true;
        return;
    }
    const double wait = pacer_.waitAfterFrame(secondsNow());
    if (wait > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
}

DesktopWindow::Turn DesktopWindow::turn(Engine& engine) {
    Turn turn;
    turn.open = pumpEvents(engine);
    const double start = secondsNow();
    if (focus_.takeReturn()) {
        // The time away is not the game's: it goes on from where it stopped.
        lastStart_ = start;
        pacing_ = false;
    }
    // Silent while the player is away; the sounds go on from where they were.
    audio().setSuspended(away());
    if (away()) {
        if (uncovered_) present(engine);
        uncovered_ = false;
        return turn;
    }
    engine.step(std::min(static_cast<float>(start - lastStart_), kMaxFrameTime));
    lastStart_ = start;
    uncovered_ = false;
    present(engine);
    turn.ran = true;
    return turn;
}

int DesktopWindow::run(Engine& engine, int maxFrames, const std::function<bool()>& afterFrame) {
    lastStart_ = secondsNow();
    int frames = 0;
    while (maxFrames < 0 || frames < maxFrames) {
        const Turn done = turn(engine);
        if (done.ran) {
            ++frames;
            if (afterFrame && !afterFrame()) break;
        }
        if (!done.open) break;
        if (!done.ran) {
            // Nothing to do until the player comes back (or quits): no frame, no spinning.
            SDL_WaitEventTimeout(nullptr, kAwayWaitMs);
        } else if (maxFrames < 0 || frames < maxFrames) {
            pace(engine);
        }
    }
    return frames;
}

}  // namespace platform
