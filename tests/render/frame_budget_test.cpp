// Every shipped level, as the player starts it, is drawn by the GL renderer within the
// frame's budget: at most 100,000 triangles in at most 64 draw calls. It is drawn at the
// full pixels of a 3x phone (1170 x 2532), where the models are the finest the game ever
// draws them, so the budget holds on any smaller screen too.

#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "board/game_manager.hpp"
#include "platform/backends/sdl/offscreen_picture.hpp"
#include "platform/core/log.hpp"
#include "platform/render/gl/gl_renderer.hpp"
#include "play/headless_game.hpp"
#include "support/shipped_level_numbers.hpp"

namespace carpool::testing {
namespace {

constexpr int kWidth = 1170, kHeight = 2532;
constexpr std::int64_t kMaxTriangles = 100'000;
constexpr int kMaxDrawCalls = 64;

platform::OffscreenPicture* phone() {
    static std::unique_ptr<platform::OffscreenPicture> picture =
        platform::OffscreenPicture::open(kWidth, kHeight).picture;
    // The figures are the renderer's own counts of what it sends, so the pixels need not
    // be filled: a one-pixel scissor keeps every call of the frame and skips filling three
    // million pixels on the software rasterizer, which was most of each level's time.
    if (picture) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, 1, 1);
    }
    return picture.get();
}

class ShippedLevelFrame : public ::testing::TestWithParam<int> {};

TEST_P(ShippedLevelFrame, IsDrawnWithinTheBudget) {
    const int number = GetParam();
    CARPOOL_SKIP_UNLESS_SHIPPED_LEVEL_CHECKED(number);
    if (!phone()) GTEST_SKIP() << "no offscreen GL context here";
    platform::log::setStderrEnabled(false);
    play::HeadlessGame game({nullptr, std::nullopt, {}, number});
    game.engine().screen().resize(kWidth, kHeight);
    const std::string started = game.startUp();
    const std::string played = started.empty() ? game.pressPlay() : started;
    const bool atRest = played.empty() && game.runUntil([&] { return game.atRest(); });
    platform::log::setStderrEnabled(true);
    ASSERT_EQ(played, "");
    ASSERT_TRUE(atRest);
    ASSERT_NE(GameManager::instance, nullptr);

    phone()->draw(game.engine());
    const platform::FrameStats& frame = phone()->renderer().lastFrame();
    EXPECT_LE(frame.triangles, kMaxTriangles);
    EXPECT_LE(frame.drawCalls, kMaxDrawCalls);
    // The board is in it: a mesh for at least every car, and every car's outline.
    const auto cars = static_cast<int>(GameManager::instance->clickables.size());
    EXPECT_GT(frame.meshInstances, cars);
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevelFrame, ::testing::ValuesIn(shippedLevelNumbers()),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
}  // namespace carpool::testing
