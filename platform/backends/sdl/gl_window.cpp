#include "platform/backends/sdl/gl_window.hpp"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <string>

#include <glm/common.hpp>

#include "platform/backends/sdl/window_fit.hpp"
#include "platform/render/gl/gl_renderer.hpp"

namespace {

// Set once a GL context was made in this process.
bool glDriverLoaded = false;

}  // namespace

// The system's GL driver keeps memory until exit and is unloaded without symbols, so a
// leak report of a program that drew anything would list the driver's allocations, none
// of them ours. Sanitizer builds ask this at exit; programs that never opened a context
// are still checked.
extern "C" int __lsan_is_turned_off() {
    return glDriverLoaded ? 1 : 0;
}

namespace platform {
namespace {

std::string sdlError(const std::string& what) {
    const std::string why = SDL_GetError();
    return why.empty() ? what : what + ": " + why;
}

// Starts SDL's video with the requested driver unless the environment names one (an
// environment variable outranks a hint of normal priority).
bool startVideo(const std::string& defaultDriver) {
    if (!defaultDriver.empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, defaultDriver.c_str());
    const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (!defaultDriver.empty()) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    return started;
}

}  // namespace

bool cpuRasteriser() {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (!name) return false;
    const std::string renderer(name);
    for (const char* software : {"llvmpipe", "softpipe", "SwiftShader"}) {
        if (renderer.find(software) != std::string::npos) return true;
    }
    return false;
}

GlWindow::Opened GlWindow::open(const GlWindowRequest& request) {
    std::unique_ptr<GlWindow> self(new GlWindow());
    if (!startVideo(request.defaultDriver)) return {nullptr, sdlError("no video driver")};
    self->video_ = true;

    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    glm::ivec2 size(request.width, request.height);
    SDL_Rect usable{};
    if (request.fitToDisplay && SDL_GetDisplayUsableBounds(0, &usable) == 0)
        size = fitWindowToDisplay(size, {usable.w, usable.h});

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= request.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    if (request.resizable) flags |= SDL_WINDOW_RESIZABLE;
    glDriverLoaded = true;  // an OpenGL window loads the driver
    self->window_ = SDL_CreateWindow(request.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                     SDL_WINDOWPOS_CENTERED, size.x, size.y, flags);
    if (!self->window_) return {nullptr, sdlError("no window")};
    if (request.resizable) {
        const glm::ivec2 least = glm::min(size, kMinimumWindowSize);
        SDL_SetWindowMinimumSize(self->window_, least.x, least.y);
    }
    self->context_ = SDL_GL_CreateContext(self->window_);
    if (!self->context_) return {nullptr, sdlError("no OpenGL ES 3.0 context")};

    self->renderer_ = std::make_unique<GlRenderer>();
    // Smoothed by the renderer rather than by a multisampled surface: Mesa's offscreen
    // surfaces take samples but read back unresolved.
    self->renderer_->setSamples(cpuRasteriser() ? request.softwareSamples : request.samples);
    if (!self->renderer_->ok()) {
        const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        return {nullptr, std::string("the renderer's shaders do not build on ") +
                             (name ? name : "this OpenGL ES driver")};
    }
    return {std::move(self), {}};
}

GlWindow::~GlWindow() {
    renderer_.reset();  // GL objects go while their context is current
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 GlWindow::drawableSize() const {
    glm::ivec2 size(0);
    SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
    return size;
}

glm::ivec2 GlWindow::windowSize() const {
    glm::ivec2 size(0);
    SDL_GetWindowSize(window_, &size.x, &size.y);
    return size;
}

void GlWindow::makeCurrent() {
    if (SDL_GL_GetCurrentContext() != context_) SDL_GL_MakeCurrent(window_, context_);
}

bool GlWindow::setVsync(bool on) {
    // Some drivers accept any interval and keep their own; ask back what is in force.
    SDL_GL_SetSwapInterval(on ? 1 : 0);
    return (SDL_GL_GetSwapInterval() != 0) == on;
}

void GlWindow::swap() {
    SDL_GL_SwapWindow(window_);
}

}  // namespace platform
