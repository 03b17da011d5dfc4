// Pictures of the engine's frame without a display: the PNG file has the asked size and
// shows the screen the right way up; a machine without a usable context, and sizes out of
// bounds, give one line of why and no file.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/backends/sdl/offscreen_picture.hpp"
#include "platform/core/engine.hpp"
#include "platform/image/png.hpp"
#include "platform/render/gl/gl_renderer.hpp"
#include "platform/ui/ui_components.hpp"
#include "platform/ui/ui_layout.hpp"
#include "support/temp_folder.hpp"

using namespace platform;

namespace {

// Sets an environment variable for the scope of a test and puts the old value back.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

// A canvas with one opaque blue image over the top-left quarter of the screen.
void addTopLeftImage(Engine& engine) {
    auto& canvas = engine.createObject("Canvas");
    canvas.addComponent<Canvas>();
    auto& corner = engine.createObject("corner", &canvas);
    auto& rect = corner.addComponent<RectTransform>();
    rect.anchorMin = {0.0f, 0.5f};
    rect.anchorMax = {0.5f, 1.0f};
    rect.offsetMin = rect.offsetMax = {0.0f, 0.0f};
    corner.addComponent<Image>().color = {0.0f, 0.0f, 1.0f, 1.0f};
}

TEST(OffscreenPicture, WritesThePngOfTheScreenTheRightWayUp) {
    Engine engine;
    addTopLeftImage(engine);
    engine.step(1.0f / 60.0f);
    OffscreenPicture::Opened opened = OffscreenPicture::open(80, 60);
    if (!opened.picture) GTEST_SKIP() << "no offscreen context here: " << opened.error;

    const carpool::testing::TempFolder dir;
    const std::filesystem::path file = dir.path() / "screen.png";
    ASSERT_EQ(opened.picture->save(engine, file), "");
    EXPECT_EQ(engine.screen().width, 80);
    EXPECT_EQ(engine.screen().height, 60);

    const PngResult read = loadPng(file);
    ASSERT_TRUE(read) << read.error;
    const PixelImage& image = *read.image;
    ASSERT_EQ(image.width(), 80);
    ASSERT_EQ(image.height(), 60);
    // Row 0 is the bottom: the image covers the top left, the background the rest.
    const glm::vec4 topLeft = image.pixel(10, 50);
    const glm::vec4 bottomLeft = image.pixel(10, 10);
    const glm::vec4 topRight = image.pixel(70, 50);
    EXPECT_GT(topLeft.b, 0.9f);
    EXPECT_LT(topLeft.r, 0.1f);
    const glm::vec4 background = opened.picture->renderer().clearColor;
    for (const glm::vec4& pixel : {bottomLeft, topRight}) {
        EXPECT_NEAR(pixel.r, background.r, 0.02f);
        EXPECT_NEAR(pixel.g, background.g, 0.02f);
    }
    for (const glm::vec4& pixel : image.pixels()) ASSERT_EQ(pixel.a, 1.0f);
}

TEST(OffscreenPicture, SaysWhyWhenThereIsNoContext) {
    const ScopedEnv driver("SDL_VIDEODRIVER", "no-such-driver");
    Engine engine;
    const carpool::testing::TempFolder dir;
    const std::filesystem::path file = dir.path() / "screen.png";

    const std::string error = writeOffscreenPicture(engine, 64, 64, file);

    EXPECT_NE(error.find("no-such-driver"), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST(OffscreenPicture, RefusesSizesOutOfBoundsBeforeOpeningAnything) {
    struct Case {
        int width, height;
        bool refused;
    };
    const Case cases[] = {
        {16, 16, false},   {4096, 1024, false}, {2160, 3840, false},
        {15, 100, true},   {100, 0, true},      {-720, 1280, true},
        {4097, 100, true}, {4096, 4096, true},  {3841, 2160, true},
    };
    for (const Case& c : cases) {
        const std::string why = checkPictureSize(c.width, c.height);
        EXPECT_EQ(!why.empty(), c.refused) << c.width << " x " << c.height << ": " << why;
        if (c.refused) {
            EXPECT_FALSE(OffscreenPicture::open(c.width, c.height).picture);
            EXPECT_NE(why.find(std::to_string(c.width) + " x " + std::to_string(c.height)),
                      std::string::npos)
                << why;
        }
    }
}

}  // namespace
