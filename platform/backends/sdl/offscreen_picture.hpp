#pragma once
// Pictures of the engine's current frame without a display: a hidden window of SDL's
// offscreen video driver (Mesa's EGL; SDL_VIDEODRIVER may name another driver) with an
// OpenGL ES 3.0 context (multisampled where the driver can), drawn by the GL renderer,
// read back and written as a PNG file.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/image/pixel_image.hpp"

namespace platform {

class Engine;
class GlRenderer;
class GlWindow;

// Bounds of a picture: large enough for a 4K screen either way up, small enough that a
// typo cannot ask for gigabytes.
inline constexpr int kMinPictureSide = 16;
inline constexpr int kMaxPictureSide = 4096;
inline constexpr std::int64_t kMaxPicturePixels = 3840LL * 2160LL;

// Why a width x height picture is refused; empty when it is not.
std::string checkPictureSize(int width, int height);

class OffscreenPicture {
  public:
    struct Opened {
        std::unique_ptr<OffscreenPicture> picture;
        std::string error;  // one line: why no picture can be made here
    };
    // A context whose pictures are width x height pixels.
    static Opened open(int width, int height);
    ~OffscreenPicture();
    OffscreenPicture(const OffscreenPicture&) = delete;
    OffscreenPicture& operator=(const OffscreenPicture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    // Draws the engine's current frame as a screen of this size shows it (the engine's
    // screen takes the picture's size first, as on a window resized to it) and waits
    // until the drawing is done, so that the time it took can be measured.
    void draw(Engine& engine);
    // draw(), then the picture read back: opaque, row 0 at the bottom.
    PixelImage capture(Engine& engine);
    // capture() written as a PNG file; empty on success, else why not.
    std::string save(Engine& engine, const std::filesystem::path& file);
    // The renderer, for its figures of the last frame.
    GlRenderer& renderer();
    // Samples per pixel that edges are smoothed with (0 where the driver has none).
    int samples() const;

  private:
    OffscreenPicture() = default;

    std::unique_ptr<GlWindow> window_;
    int width_ = 0, height_ = 0;
};

// Opens a context, draws the engine's current frame at width x height and writes it as a
// PNG file; empty on success, else one line of why not.
std::string writeOffscreenPicture(Engine& engine, int width, int height,
                                  const std::filesystem::path& file);

}  // namespace platform
