#pragma once
// The multisampled picture the renderer draws a frame into, so that edges are smoothed
// whatever surface the context has (the offscreen surfaces of Mesa's EGL report samples
// but read back unresolved): colour and depth with several samples per pixel, resolved
// into the framebuffer that was bound when the frame began. Where the context cannot
// make one, frames are drawn straight into that framebuffer.

#include <glm/vec2.hpp>

namespace platform {

class GlMultisampleTarget {
  public:
    // Up to `samples` per pixel, as many as the context allows (none below two).
    explicit GlMultisampleTarget(int samples);
    ~GlMultisampleTarget();
    GlMultisampleTarget(const GlMultisampleTarget&) = delete;
    GlMultisampleTarget& operator=(const GlMultisampleTarget&) = delete;

    // Samples per pixel that frames are drawn with (0: straight into the framebuffer).
    int samples() const { return samples_; }
    // Binds the target for a frame of this size; false (nothing bound) without one.
    bool begin(glm::ivec2 size);
    // Resolves the frame into the framebuffer bound before begin() and binds that again.
    void end();

  private:
    void release();

    int samples_ = 0;
    glm::ivec2 size_{0};
    unsigned drawn_ = 0;  // the framebuffer to resolve into
    unsigned multisampled_ = 0, colour_ = 0, depth_ = 0;
    unsigned resolved_ = 0, resolvedColour_ = 0;
};

}  // namespace platform
