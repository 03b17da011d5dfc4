// Draws a small scene offscreen (SDL's offscreen video driver with Mesa) and checks the
// picture by its properties: the box, its outline, the UI rectangle and the background.

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/backends/sdl/desktop_window.hpp"
#include "platform/core/engine.hpp"
#include "platform/render/data/camera.hpp"
#include "platform/render/data/render_components.hpp"
#include "platform/ui/ui_components.hpp"
#include "platform/ui/ui_layout.hpp"

using namespace platform;

// The GL driver that SDL loads keeps memory until exit and is unloaded without symbols,
// so leak reports of this program say nothing about ours.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}

namespace {

struct Pixel {
    int r, g, b;
};

Pixel at(const std::vector<unsigned char>& pixels, int width, int x, int yFromBottom) {
    std::size_t i = (static_cast<std::size_t>(yFromBottom) * width + x) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2]};
}

TEST(OffscreenRender, DrawsBoxesOutlinesAndUi) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    DesktopOptions options;
    options.width = 200;
    options.height = 200;
    auto window = DesktopWindow::open(options);
    if (!window) GTEST_SKIP() << "no GLES 3 context on this machine";

    Engine engine;
    auto& cameraObject = engine.createObject("Camera");
    cameraObject.transform.setPosition({0, 0, -5});
    cameraObject.addComponent<Camera>();

    auto& box = engine.createObject("box");
    auto& mesh = box.addComponent<MeshRenderer>();
    mesh.materials.push_back({"red", {1, 0, 0, 1}, ""});
    auto& outline = box.addComponent<Outline>();
    outline.on = true;
    outline.color = {0, 1, 0, 1};

    auto& canvas = engine.createObject("Canvas");
    canvas.addComponent<Canvas>().referenceResolution = {200, 200};
    auto& bar = engine.createObject("bar", &canvas);
    auto& rect = bar.addComponent<RectTransform>();
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 0};
    rect.offsetMin = {0, 0};
    rect.offsetMax = {0, 20};
    auto& image = bar.addComponent<Image>();
    image.color = {0, 0, 1, 1};
    image.fillAmount = 0.5f;

    window->pumpEvents(engine);
    engine.step(1.0f / 60.0f);
    window->present(engine);
    auto pixels = window->readPixels();
    int w = window->drawableWidth();
    ASSERT_EQ(w, 200);

    Pixel centre = at(pixels, w, 100, 100);
    EXPECT_GT(centre.r, 80);
    EXPECT_LT(centre.g, 40);

    // Just outside the box's edge the outline shows; far out the background does.
    bool sawOutline = false;
    for (int x = 100; x < 200; ++x) {
        Pixel p = at(pixels, w, x, 100);
        if (p.g > 200 && p.r < 40) sawOutline = true;
    }
    EXPECT_TRUE(sawOutline);
    Pixel corner = at(pixels, w, 195, 195);
    EXPECT_GT(corner.b, corner.r);
    EXPECT_GT(corner.g, 100);

    // The bar fills the left half of the bottom 20 rows.
    Pixel barLeft = at(pixels, w, 20, 10);
    Pixel barRight = at(pixels, w, 180, 10);
    EXPECT_GT(barLeft.b, 200);
    EXPECT_LT(barLeft.r, 40);
    EXPECT_LT(barRight.b, 250);
    EXPECT_GT(barRight.r, 100);
}

}  // namespace
