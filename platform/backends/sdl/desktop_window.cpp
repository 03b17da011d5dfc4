#include "platform/backends/sdl/desktop_window.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#include "platform/backends/sdl/gl_window.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/render/gl/gl_renderer.hpp"

namespace platform {
namespace {
// A frame longer than this (a breakpoint, a dragged window) counts as this long, so the
// game does not jump.
constexpr float kMaxFrameTime = 0.1f;
}  // namespace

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
    GlWindow::Opened opened = GlWindow::open(request);
    if (!opened.window) {
        log::info(opened.error);
        return nullptr;
    }
    std::unique_ptr<DesktopWindow> self(new DesktopWindow());
    self->gl_ = std::move(opened.window);
    return self;
}

DesktopWindow::~DesktopWindow() = default;

void DesktopWindow::updateSize(Engine& engine) {
    const glm::ivec2 points = gl_->windowSize();
    const glm::ivec2 drawable = gl_->drawableSize();
    width_ = drawable.x;
    height_ = drawable.y;
    pointScale_ = points.x > 0 ? static_cast<float>(width_) / static_cast<float>(points.x) : 1.0f;
    if (engine.screen().width != width_ || engine.screen().height != height_) {
        engine.screen().resize(width_, height_);
    }
}

bool DesktopWindow::pumpEvents(Engine& engine) {
    updateSize(engine);
    SDL_Event event;
    bool open = true;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                open = false;
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.button == SDL_BUTTON_LEFT) {
                    engine.input().pointerDown(glm::vec2(event.button.x, event.button.y) *
                                               pointScale_);
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT) {
                    engine.input().pointerUp(glm::vec2(event.button.x, event.button.y) *
                                             pointScale_);
                }
                break;
            case SDL_MOUSEMOTION:
                engine.input().pointerMove(glm::vec2(event.motion.x, event.motion.y) * pointScale_);
                break;
            default:
                break;
        }
    }
    return open;
}

void DesktopWindow::present(Engine& engine) {
    gl_->makeCurrent();
    gl_->renderer().draw(engine, width_, height_);
    gl_->swap();
}

std::vector<unsigned char> DesktopWindow::readPixels() const {
    return gl_->renderer().readPixels(width_, height_);
}

int DesktopWindow::run(Engine& engine, int maxFrames) {
    Uint64 frequency = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    int frames = 0;
    while (maxFrames < 0 || frames < maxFrames) {
        if (!pumpEvents(engine)) break;
        gl_->setVsync(engine.time().vSyncCount > 0);
        Uint64 now = SDL_GetPerformanceCounter();
        float dt = static_cast<float>(now - last) / static_cast<float>(frequency);
        last = now;
        engine.step(std::min(dt, kMaxFrameTime));
        present(engine);
        ++frames;
        // Without vertical sync, hold the target frame rate ourselves.
        int target = engine.time().targetFrameRate;
        if (engine.time().vSyncCount == 0 && target > 0) {
            double budget = 1.0 / target;
            double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) /
                           static_cast<double>(frequency);
            if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
        }
    }
    return frames;
}

}  // namespace platform
