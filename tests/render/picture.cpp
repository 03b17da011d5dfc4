/*
 * Draws an engine's frame into offscreen contexts opened on first use and kept for the program,
 * then reads the image by top-left screen points. Both captures pass their image through keep
 * before returning it.
 */
#include "picture.hpp"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "platform/image/png.hpp"

namespace render_test {

platform::OffscreenPicture* sharedPicture() {
    // Opened once: after a failure every later call returns the same null.
    static std::unique_ptr<platform::OffscreenPicture> picture =
        platform::OffscreenPicture::open(200, 200).picture;
    return picture.get();
}

glm::vec3 at(const platform::PixelImage& image, glm::vec2 screenPoint) {
    const int x = static_cast<int>(screenPoint.x);
    // Image rows count from the bottom: at height 200, screen y 0 reads row 199.
    const int y = image.height() - 1 - static_cast<int>(screenPoint.y);
    return glm::vec3(image.pixel(x, y));
}

int count(const platform::PixelImage& image, const std::function<bool(glm::vec3)>& passes,
          glm::ivec2 min, glm::ivec2 max) {
    int n = 0;
    // Clamping lets the huge default max mean the whole image.
    for (int sy = std::max(0, min.y); sy < std::min(image.height(), max.y); ++sy) {
        for (int x = std::max(0, min.x); x < std::min(image.width(), max.x); ++x) {
            if (passes(glm::vec3(image.pixel(x, image.height() - 1 - sy)))) ++n;
        }
    }
    return n;
}

namespace {

// Writes the picture to $RENDER_TEST_PICTURES, when set, named after the test.
void keep(const platform::PixelImage& image) {
    if (const char* folder = std::getenv("RENDER_TEST_PICTURES")) {
        static std::map<std::string, int> taken;
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Numbered per test name from 1, so a second capture doesn't overwrite the first.
        const std::string name = test + std::to_string(++taken[test]) + ".png";
        platform::writePng(std::filesystem::path(folder) / name, image);
    }
}

}  // namespace

platform::PixelImage capture(platform::Engine& engine) {
    // Callers run REQUIRE_PICTURE first; null isn't checked here.
    platform::PixelImage image = sharedPicture()->capture(engine);
    keep(image);
    return image;
}

platform::PixelImage capture(platform::Engine& engine, glm::ivec2 size) {
    static std::map<std::pair<int, int>, std::unique_ptr<platform::OffscreenPicture>> pictures;
    auto& picture = pictures[{size.x, size.y}];
    // A reference into the map: a failed open leaves null there, so the next call retries.
    if (!picture) picture = platform::OffscreenPicture::open(size.x, size.y).picture;
    if (!picture) return {};
    platform::PixelImage image = picture->capture(engine);
    keep(image);
    return image;
}

}  // namespace render_test
