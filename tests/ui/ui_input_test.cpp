// Taps go to the UI first: a button under the finger is clicked and the board behind it
// sees nothing; elsewhere the tap reaches the 3D object.

#include <gtest/gtest.h>

#include "platform/backends/headless/headless_driver.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/input/collider.hpp"
#include "platform/input/tap_router.hpp"
#include "platform/render/data/camera.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/ui_components.hpp"
#include "platform/ui/ui_layout.hpp"

using namespace platform;

namespace {

// Checks who receives a tap when UI lies in front of a 3D board. The Scene fixture puts a car with
// a collider under a downward camera, a button at the bottom of the screen and a full-screen fade
// over both. Tests tap two fixed points and compare the button's click count with the car's tap
// count.
class Car : public Component, public TapHandler {
  public:
    int taps = 0;
    void onTap() override { ++taps; }
};

struct Scene : ::testing::Test {
    Engine engine;
    HeadlessDriver driver{engine};
    Car* car = nullptr;
    Image* fade = nullptr;
    int clicks = 0;
    const glm::vec2 carOnScreen{540, 960};  // the middle of the screen
    // This point is on the button: 1800 from the top of a 1920-pixel screen is 120 above the
    // bottom, within the button's height of 300.
    const glm::vec2 elsewhere{540, 1800};

    void SetUp() override {
        auto& cam = engine.createObject("camera");
        cam.transform.setPosition({0, 10, 0});
        // Looks straight down from above the origin, where the car stands, which puts the car in
        // the middle of the screen.
        cam.transform.setRotation(Transform::lookRotation({0, -1, 0}, {0, 0, 1}));
        cam.addComponent<Camera>();
        auto& carObject = engine.createObject("car");
        car = &carObject.addComponent<Car>();
        carObject.addComponent<BoxCollider>();

        auto& canvas = engine.createObject("Canvas");
        canvas.addComponent<Canvas>();
        auto& play = engine.createObject("Play", &canvas);
        auto& rect = play.addComponent<RectTransform>();
        // Both anchors meet at the bottom centre, so the offsets alone set the size, 400 by 300.
        rect.anchorMin = rect.anchorMax = {0.5f, 0.0f};
        rect.offsetMin = {-200, 0};
        rect.offsetMax = {200, 300};  // the bottom of the screen, clear of the car
        play.addComponent<Image>();
        play.addComponent<Button>().onClick.add([this] { ++clicks; });

        // Created after Play on the same canvas, so it lies on top of the button.
        auto& fadeObject = engine.createObject("Fade", &canvas);
        fadeObject.addComponent<RectTransform>().stretchToParent();
        fade = &fadeObject.addComponent<Image>();
        // Lets taps through to what is below until a test turns it on.
        fade->raycastTarget = false;
    }
};

TEST_F(Scene, ButtonsAndTheBoardEachGetTheirOwnTaps) {
    driver.tap(elsewhere);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(car->taps, 0);

    driver.tap(carOnScreen);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(car->taps, 1);

    // Pressed on the button, released elsewhere: no click, and no tap for the car.
    driver.pointerDown(elsewhere);
    driver.step();
    driver.pointerUp(carOnScreen);
    driver.step();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(car->taps, 1);
}

TEST_F(Scene, AFadeThatCatchesTapsBlocksEverything) {
    fade->raycastTarget = true;
    driver.tap(elsewhere);
    driver.tap(carOnScreen);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(car->taps, 0);
}

TEST_F(Scene, AHiddenOrNotInteractableButtonDoesNothing) {
    auto* play = engine.find("Play");
    play->getComponent<Button>()->interactable = false;
    driver.tap(elsewhere);
    EXPECT_EQ(clicks, 0);
    // Restored so that the second tap tests hiding alone.
    play->getComponent<Button>()->interactable = true;
    play->setActive(false);
    driver.tap(elsewhere);
    EXPECT_EQ(clicks, 0);
}

TEST_F(Scene, AClickThatThrowsIsLoggedWithTheButtonAndTheFrameGoesOn) {
    // Added after the fixture's counting listener, which therefore still runs and brings clicks to
    // 1.
    engine.find("Play")->getComponent<Button>()->onClick.add(
        [] { throw std::runtime_error("no panel"); });
    LogCapture log;
    driver.tap(elsewhere);
    // A later tap still reaches the car, so the exception did not stop input handling.
    driver.tap(carOnScreen);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(car->taps, 1);
    EXPECT_EQ(log.count("exception in click of Canvas/Play: no panel"), 1);
}

}  // namespace
