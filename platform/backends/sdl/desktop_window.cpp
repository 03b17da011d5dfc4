#include "platform/backends/sdl/desktop_window.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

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
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log::info(std::string("no display: ") + SDL_GetError());
        return nullptr;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    std::unique_ptr<DesktopWindow> self(new DesktopWindow());
    self->window_ = SDL_CreateWindow(
        options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
        options.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!self->window_) {
        log::info(std::string("no window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    self->context_ = SDL_GL_CreateContext(static_cast<SDL_Window*>(self->window_));
    if (!self->context_) {
        log::info(std::string("no OpenGL ES 3 context: ") + SDL_GetError());
        return nullptr;  // the destructor closes the window
    }
    self->renderer_ = std::make_unique<GlRenderer>();
    if (!self->renderer_->ok()) return nullptr;
    return self;
}

DesktopWindow::~DesktopWindow() {
    renderer_.reset();  // GL objects go while the context is current
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) {
        SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

void DesktopWindow::updateSize(Engine& engine) {
    auto* window = static_cast<SDL_Window*>(window_);
    int pointsW = 0, pointsH = 0;
    SDL_GetWindowSize(window, &pointsW, &pointsH);
    SDL_GL_GetDrawableSize(window, &width_, &height_);
    pointScale_ = pointsW > 0 ? static_cast<float>(width_) / static_cast<float>(pointsW) : 1.0f;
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
    renderer_->draw(engine, width_, height_);
    SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_));
}

std::vector<unsigned char> DesktopWindow::readPixels() const {
    return renderer_->readPixels(width_, height_);
}

int DesktopWindow::run(Engine& engine, int maxFrames) {
    Uint64 frequency = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    int frames = 0;
    while (maxFrames < 0 || frames < maxFrames) {
        if (!pumpEvents(engine)) break;
        SDL_GL_SetSwapInterval(engine.time().vSyncCount > 0 ? 1 : 0);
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
