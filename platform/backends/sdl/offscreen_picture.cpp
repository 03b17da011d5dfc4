/*
 * Renders a frame of an engine into a hidden window of an exact pixel size and turns it into an
 * image or a PNG file. Opening checks the size before any window is made, then hands over an
 * object that owns the window; saving goes through capturing, which goes through drawing. Problems
 * travel back as text, with an empty string for success. Nothing here steps the engine, so the
 * caller brings it to the wanted moment first.
 */
#include "platform/backends/sdl/offscreen_picture.hpp"

#include <GLES3/gl3.h>

#include "platform/backends/sdl/gl_window.hpp"
#include "platform/core/engine.hpp"
#include "platform/image/png.hpp"
#include "platform/render/gl/gl_renderer.hpp"

namespace platform {

std::string checkPictureSize(int width, int height) {
    const std::string size = std::to_string(width) + " x " + std::to_string(height);
    if (width < kMinPictureSide || height < kMinPictureSide || width > kMaxPictureSide ||
        height > kMaxPictureSide)
        return "a picture of " + size + " pixels: each side must be " +
               std::to_string(kMinPictureSide) + " to " + std::to_string(kMaxPictureSide);
    // Widened before multiplying, so the area is computed in 64 bits rather than in int.
    if (static_cast<std::int64_t>(width) * height > kMaxPicturePixels)
        return "a picture of " + size + " pixels: at most " + std::to_string(kMaxPicturePixels) +
               " pixels (3840 x 2160)";
    return {};
}

OffscreenPicture::Opened OffscreenPicture::open(int width, int height) {
    if (std::string refused = checkPictureSize(width, height); !refused.empty())
        return {nullptr, refused};
    GlWindowRequest request;
    request.title = "Carpool picture";
    request.width = width;
    request.height = height;
    request.visible = false;
    // Takes effect only when SDL_VIDEODRIVER names no driver.
    request.defaultDriver = "offscreen";
    GlWindow::Opened opened = GlWindow::open(request);
    if (!opened.window) return {nullptr, opened.error};
    // A driver that scales windows for a dense screen would draw another size.
    const glm::ivec2 drawable = opened.window->drawableSize();
    // On this return the window is still owned by the local result, so it is destroyed and its
    // hold on SDL's video released.
    if (drawable != glm::ivec2(width, height))
        return {nullptr, "the offscreen surface is " + std::to_string(drawable.x) + " x " +
                             std::to_string(drawable.y) + " pixels, not " + std::to_string(width) +
                             " x " + std::to_string(height)};
    std::unique_ptr<OffscreenPicture> self(new OffscreenPicture());
    self->window_ = std::move(opened.window);
    self->width_ = width;
    self->height_ = height;
    return {std::move(self), {}};
}

OffscreenPicture::~OffscreenPicture() = default;

GlRenderer& OffscreenPicture::renderer() {
    return window_->renderer();
}

int OffscreenPicture::samples() const {
    return window_->renderer().samples();
}

void OffscreenPicture::draw(Engine& engine) {
    Screen& screen = engine.screen();
    // The engine's screen keeps this size afterwards; nothing here puts the former one back.
    if (screen.width != width_ || screen.height != height_) screen.resize(width_, height_);
    window_->makeCurrent();
    window_->renderer().draw(engine, width_, height_);
    // Blocks until the GL commands issued so far have completed.
    glFinish();
}

PixelImage OffscreenPicture::capture(Engine& engine) {
    draw(engine);
    const std::vector<std::uint8_t> bytes = window_->renderer().readPixels(width_, height_);
    PixelImage image(width_, height_);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            // Four bytes per pixel, rows packed without padding: at width 720, pixel (5, 2) starts
            // at (2 * 720 + 5) * 4 = 5780.
            const std::size_t i = (static_cast<std::size_t>(y) * width_ + x) * 4;
            // A screen has no transparency, whatever blending left in the alpha channel.
            image.setPixel(x, y, glm::vec4(bytes[i], bytes[i + 1], bytes[i + 2], 255.0f) / 255.0f);
        }
    }
    return image;
}

std::string OffscreenPicture::save(Engine& engine, const std::filesystem::path& file) {
    std::string problem = writePng(file, capture(engine));
    return problem.empty() ? problem : "cannot write " + file.string() + ": " + problem;
}

std::string writeOffscreenPicture(Engine& engine, int width, int height,
                                  const std::filesystem::path& file) {
    // The window and its context last only for this call, so a series of pictures is cheaper from
    // one OffscreenPicture kept open.
    OffscreenPicture::Opened opened = OffscreenPicture::open(width, height);
    if (!opened.picture) return opened.error;
    return opened.picture->save(engine, file);
}

}  // namespace platform
