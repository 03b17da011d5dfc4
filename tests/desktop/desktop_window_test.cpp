// The desktop window on SDL's offscreen video driver: it opens in portrait within the
// display, the engine's screen follows its size, a car tapped at its on-screen position
// after the window changed size still sets off (by mouse and by finger), and a request to
// quit ends the loop after the frame that saw it.

#include <gtest/gtest.h>

#include <SDL.h>

#include <csignal>
#include <cstdlib>
#include <memory>

#include "desktop_window_fixture.hpp"
#include "platform/backends/sdl/gl_window.hpp"
#include "platform/backends/sdl/offscreen_picture.hpp"
#include "platform/core/component.hpp"
#include "platform/core/engine.hpp"
#include "play/headless_game.hpp"

using namespace platform;
using carpool::testing::DesktopWindowTest;
using carpool::testing::firstMovableCar;
using carpool::testing::kQuitRequests;
using carpool::testing::QuitRequest;

namespace {

TEST_F(DesktopWindowTest, OpensInPortraitWithinTheDisplayAndTheScreenFollowsItsSize) {
    SDL_Rect usable{};
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0);
    const glm::ivec2 opened = windowSize();
    EXPECT_LE(opened.y, usable.h);
    EXPECT_LE(opened.x, usable.w);
    EXPECT_NEAR(static_cast<float>(opened.y) / static_cast<float>(opened.x), 1280.0f / 720.0f,
                0.01f);

    Engine engine;
    window->pumpEvents(engine);
    EXPECT_EQ(engine.screen().width, window->drawableWidth());
    EXPECT_EQ(engine.screen().height, window->drawableHeight());

    SDL_SetWindowSize(window->sdlWindow(), 500, 400);
    window->pumpEvents(engine);
    const Screen& screen = engine.screen();
    EXPECT_EQ(screen.width, 500);
    EXPECT_EQ(screen.height, 400);
    EXPECT_EQ(screen.safeWidth, 500.0f);
    EXPECT_EQ(screen.safeHeight, 400.0f);
}

TEST_F(DesktopWindowTest, OnACpuRasteriserTheWindowKeepsItsFrameRateAndPicturesTheirEdges) {
    if (!platform::cpuRasteriser()) GTEST_SKIP() << "the driver draws on a GPU";
    // Four samples cost about three times the frame there; a player's window draws without.
    EXPECT_EQ(window->samples(), 0);
    platform::OffscreenPicture::Opened picture = platform::OffscreenPicture::open(64, 64);
    ASSERT_TRUE(picture.picture) << picture.error;
    if (picture.picture->samples() == 0) GTEST_SKIP() << "no multisampling on this driver";
    EXPECT_GE(picture.picture->samples(), 2);
}

// Counts the frame's hooks, so a test sees whether a frame ran to its end.
class FrameCounter : public Component {
  public:
    int updates = 0;
    int lateUpdates = 0;

  protected:
    void onUpdate() override { ++updates; }
    void onLateUpdate() override { ++lateUpdates; }
};

TEST_F(DesktopWindowTest, AQuitEndsTheLoopAfterTheFrameThatSawIt) {
    for (const QuitRequest& c : kQuitRequests) {
        Engine engine;
        auto& counter = engine.createObject("counter").addComponent<FrameCounter>();
        window->run(engine, 3);  // a frame or more is under way before the request
        const int before = counter.lateUpdates;
        c.request();
        EXPECT_EQ(window->run(engine), 1) << c.what;
        EXPECT_EQ(counter.updates, before + 1) << c.what;
        EXPECT_EQ(counter.lateUpdates, before + 1) << c.what;
    }
}

bool departed(const carpool::ClickableObject& car) {
    return car.myParkField != nullptr;
}

// Sends a press and its release at a drawable-pixel position, one frame each, through
// SDL's event queue as a mouse or a finger would.
void tapThroughSdl(carpool::play::HeadlessGame& game, DesktopWindow& window, glm::vec2 pixel,
                   bool finger) {
    const glm::vec2 size(window.drawableWidth(), window.drawableHeight());
    for (Uint32 phase : {0u, 1u}) {
        SDL_Event e{};
        if (finger) {
            e.type = phase == 0 ? SDL_FINGERDOWN : SDL_FINGERUP;
            e.tfinger.touchId = 1;
            e.tfinger.fingerId = 3;
            e.tfinger.x = pixel.x / size.x;
            e.tfinger.y = pixel.y / size.y;
        } else {
            e.type = phase == 0 ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = static_cast<int>(pixel.x);
            e.button.y = static_cast<int>(pixel.y);
        }
        SDL_PushEvent(&e);
        window.pumpEvents(game.engine());
        game.step();
    }
}

TEST_F(DesktopWindowTest, ACarTappedWhereItShowsAfterTheWindowChangedSizeSetsOff) {
    for (const bool finger : {false, true}) {
        carpool::play::HeadlessGame game({});
        window->pumpEvents(game.engine());
        ASSERT_EQ(game.startUp(), "");
        ASSERT_EQ(game.pressPlay(), "");
        ASSERT_TRUE(game.runUntil([&] { return game.atRest(); }));
        carpool::ClickableObject* car = firstMovableCar(game.board());
        ASSERT_TRUE(car);
        const glm::vec2 before = game.cellScreenPoint(car->field->x, car->field->y);

        // Wider than tall now: the board is seen on another screen shape.
        SDL_SetWindowSize(window->sdlWindow(), 640, 360);
        window->pumpEvents(game.engine());
        game.step();
        ASSERT_EQ(game.engine().screen().width, 640);
        const glm::vec2 after = game.cellScreenPoint(car->field->x, car->field->y);
        // Where the car was before the change would be the wrong place to tap now.
        ASSERT_GT(glm::distance(before, after), 20.0f);

        tapThroughSdl(game, *window, after, finger);
        EXPECT_TRUE(departed(*car)) << (finger ? "finger" : "mouse");
        SDL_SetWindowSize(window->sdlWindow(), 400, 711);
    }
}

}  // namespace
