#pragma once
// Pixel tests of the renderer: one offscreen context for a whole test program, and the
// questions the tests ask of a picture (the colour at a screen point, how many pixels of
// a colour there are in a region).

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/backends/sdl/offscreen_picture.hpp"
#include "platform/core/engine.hpp"
#include "platform/image/pixel_image.hpp"

namespace render_test {

// A 200 x 200 offscreen context shared by the tests; none where this machine has no GL.
platform::OffscreenPicture* sharedPicture();

// Skips the test when there is no context.
#define REQUIRE_PICTURE() \
    if (!render_test::sharedPicture()) GTEST_SKIP() << "no offscreen GL context here"

// The pixel at a screen point given as the camera gives it (pixels, origin top-left).
glm::vec3 at(const platform::PixelImage& image, glm::vec2 screenPoint);

// Pixels of the image, within [min, max) in screen points (origin top-left), that pass.
int count(const platform::PixelImage& image, const std::function<bool(glm::vec3)>& passes,
          glm::ivec2 min = {0, 0}, glm::ivec2 max = {1 << 20, 1 << 20});

// The engine's frame drawn by the shared context. With $RENDER_TEST_PICTURES set to a
// folder, each picture is also written there, named after the test, to look at.
platform::PixelImage capture(platform::Engine& engine);
// The same, drawn by a context of another size (one per size, kept for the program), as a
// screen of that size shows it; an empty picture where this machine has no GL.
platform::PixelImage capture(platform::Engine& engine, glm::ivec2 size);

// Clearly one colour, lit or in shade: the channel is well above the others.
inline bool dominant(float channel, float other1, float other2) {
    return channel > 0.3f && other1 < 0.5f * channel && other2 < 0.5f * channel;
}
inline bool reddish(glm::vec3 c) {
    return dominant(c.r, c.g, c.b);
}
inline bool greenish(glm::vec3 c) {
    return dominant(c.g, c.r, c.b);
}
inline bool bluish(glm::vec3 c) {
    return dominant(c.b, c.r, c.g);
}
inline bool whitish(glm::vec3 c) {
    return c.r > 0.85f && c.g > 0.85f && c.b > 0.85f;
}
inline bool near(glm::vec3 a, glm::vec3 b, float by = 0.05f) {
    return glm::all(glm::lessThan(glm::abs(a - b), glm::vec3(by)));
}

}  // namespace render_test
