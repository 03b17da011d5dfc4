/*
 * Draws a frame into a framebuffer with several samples per pixel and averages it down into the
 * one that was bound before. begin() notes the bound framebuffer and builds or reuses buffers of
 * the frame's size; end() copies the result back by way of a single-sample buffer. end() works
 * from what begin() stored, so it belongs only after a begin() that returned true.
 */
#include "platform/render/gl/gl_multisample_target.hpp"

#include <GLES3/gl3.h>

#include <algorithm>

#include "platform/core/log.hpp"

namespace platform {

GlMultisampleTarget::GlMultisampleTarget(int samples) {
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    // The context's limit caps the request: 8 asked with a limit of 4 gives 4. A result below 2
    // smooths nothing and becomes 0, which begin() takes as off.
    samples_ = std::min(samples, static_cast<int>(most));
    if (samples_ < 2) samples_ = 0;
}

GlMultisampleTarget::~GlMultisampleTarget() {
    release();
}

// Zeroed names make a repeated call harmless, and the zeroed size never equals a size begin()
// accepts, so the next frame builds everything anew.
void GlMultisampleTarget::release() {
    for (unsigned* framebuffer : {&multisampled_, &resolved_}) {
        if (*framebuffer) glDeleteFramebuffers(1, framebuffer);
        *framebuffer = 0;
    }
    for (unsigned* buffer : {&colour_, &depth_, &resolvedColour_}) {
        if (*buffer) glDeleteRenderbuffers(1, buffer);
        *buffer = 0;
    }
    size_ = glm::ivec2(0);
}

bool GlMultisampleTarget::begin(glm::ivec2 size) {
    if (samples_ == 0 || size.x <= 0 || size.y <= 0) return false;
    GLint bound = 0, ownSamples = 0;
    // Read before anything here is bound: end() must return to this framebuffer, and the sample
    // query below concerns the one bound now.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    drawn_ = static_cast<unsigned>(bound);
    // A surface with samples of its own (a browser canvas with antialias) smooths already.
    glGetIntegerv(GL_SAMPLE_BUFFERS, &ownSamples);
    if (ownSamples > 0) return false;
    if (size != size_) {
        release();
        auto storage = [&](unsigned& buffer, int samples, GLenum format) {
            glGenRenderbuffers(1, &buffer);
            glBindRenderbuffer(GL_RENDERBUFFER, buffer);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, size.x, size.y);
        };
        storage(colour_, samples_, GL_RGBA8);
        storage(depth_, samples_, GL_DEPTH24_STENCIL8);
        storage(resolvedColour_, 0, GL_RGBA8);
        glGenFramebuffers(1, &multisampled_);
        glBindFramebuffer(GL_FRAMEBUFFER, multisampled_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  depth_);
        const bool whole = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glGenFramebuffers(1, &resolved_);
        glBindFramebuffer(GL_FRAMEBUFFER, resolved_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  resolvedColour_);
        const bool resolvable = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, drawn_);
        // Setting samples_ to 0 spares later frames the attempt. drawn_ is already bound again, so
        // the caller can draw straight into it.
        if (!whole || !resolvable) {
            log::warning("renderer: no multisampled target here; edges are drawn unsmoothed");
            release();
            samples_ = 0;
            return false;
        }
        size_ = size;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, multisampled_);
    return true;
}

void GlMultisampleTarget::end() {
    // Multisampled to plain of the same format, then to whatever the surface is: a blit out
    // of a multisampled framebuffer needs the very same format on both sides.
    const GLint w = size_.x, h = size_.y;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, multisampled_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved_);
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolved_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, drawn_);
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // GL_FRAMEBUFFER sets the read binding too, so a later glReadPixels no longer reads from
    // resolved_.
    glBindFramebuffer(GL_FRAMEBUFFER, drawn_);
}

}  // namespace platform
