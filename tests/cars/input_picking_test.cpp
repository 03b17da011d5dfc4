// Colliders, camera rays and the tap router.

#include <gtest/gtest.h>

#include <limits>

#include "platform/backends/headless/headless_driver.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/input/collider.hpp"
#include "platform/input/physics.hpp"
#include "platform/input/tap_router.hpp"
#include "platform/render/data/camera.hpp"

namespace platform {
namespace {

TEST(Colliders, ABoxIsHitWhereverItIsMovedTurnedAndScaled) {
    Engine engine;
    GameObject& o = engine.createObject("box");
    o.transform.setPosition({10.0f, 0.0f, 0.0f});
    // The turn points a corner along x, which reaches 10 + 1.414 = 11.414. Without it the box
    // would end at x = 11, so the ray at 11.35 below hits only if the rotation is taken into
    // account.
    o.transform.setEulerAngles({0.0f, 45.0f, 0.0f});
    o.transform.setLocalScale(glm::vec3(2.0f));
    auto& box = o.addComponent<BoxCollider>();
    box.size = glm::vec3(1.0f);

    // From above, straight down onto the top face at y = 1 (half size times scale 2).
    std::optional<float> d = box.raycast({{10.0f, 5.0f, 0.0f}, {0.0f, -1.0f, 0.0f}});
    ASSERT_TRUE(d);
    EXPECT_NEAR(*d, 4.0f, 1e-4f);
    // The turned corner reaches sqrt(2) along x; beyond it nothing.
    EXPECT_TRUE(box.raycast({{11.35f, 5.0f, 0.0f}, {0.0f, -1.0f, 0.0f}}));
    EXPECT_FALSE(box.raycast({{11.5f, 5.0f, 0.0f}, {0.0f, -1.0f, 0.0f}}));
    // Pointing away, and from inside.
    EXPECT_FALSE(box.raycast({{10.0f, 5.0f, 0.0f}, {0.0f, 1.0f, 0.0f}}));
    // An origin inside the box counts as a hit at distance 0, not at the 1 unit to the face the
    // ray leaves by.
    EXPECT_EQ(box.raycast({{10.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}}), 0.0f);
}

TEST(Colliders, SpheresAndBoxesAgainstASphere) {
    Engine engine;
    GameObject& b = engine.createObject("box");
    auto& box = b.addComponent<BoxCollider>();
    box.size = {2.0f, 2.0f, 2.0f};
    GameObject& s = engine.createObject("sphere");
    s.transform.setPosition({5.0f, 0.0f, 0.0f});
    s.transform.setLocalScale(glm::vec3(3.0f));
    auto& sphere = s.addComponent<SphereCollider>();
    sphere.radius = 0.5f;  // 1.5 in the world

    // The box's face is at x = 1: a centre at 1.4 is 0.4 away, within the radius of 0.5, and one
    // at 1.6 is 0.6 away. At (1.4, 1.4) each axis alone is 0.4 off but the edge is 0.57 away, so
    // testing the axes one by one would report an overlap that is not there.
    EXPECT_TRUE(box.overlapsSphere({1.4f, 0.0f, 0.0f}, 0.5f));
    EXPECT_FALSE(box.overlapsSphere({1.6f, 0.0f, 0.0f}, 0.5f));
    EXPECT_FALSE(box.overlapsSphere({1.4f, 1.4f, 0.0f}, 0.5f));  // past the edge's corner
    // The radii add up to 1.5 + 0.5 = 2. A centre at x = 3 is exactly 2 from the one at x = 5, and
    // touching counts as overlap; at 2.9 it is 2.1 away.
    EXPECT_TRUE(sphere.overlapsSphere({3.0f, 0.0f, 0.0f}, 0.5f));
    EXPECT_FALSE(sphere.overlapsSphere({2.9f, 0.0f, 0.0f}, 0.5f));
    std::optional<float> d = sphere.raycast({{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}});
    ASSERT_TRUE(d);
    EXPECT_NEAR(*d, 3.5f, 1e-4f);
}

TEST(Physics, TheNearestActiveEnabledColliderInTheMaskIsHit) {
    Engine engine;
    auto make = [&](const char* name, float y, int layer) -> BoxCollider& {
        GameObject& o = engine.createObject(name);
        o.transform.setPosition({0.0f, y, 0.0f});
        auto& c = o.addComponent<BoxCollider>();
        c.layer = layer;
        return c;
    };
    BoxCollider& low = make("low", 0.0f, 0);
    BoxCollider& high = make("high", 2.0f, 1);
    BoxCollider& hidden = make("hidden", 4.0f, 0);
    // This box would be the nearest to the ray below, so a raycast that ignored the active state
    // would return it instead of high.
    hidden.gameObject().setActive(false);
    const Ray down{{0.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}};

    auto hit = raycast(engine, down);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &high);
    // The top face of high is at 2 + 0.5 = 2.5 and the ray starts at 10. That also puts it beyond
    // the limit of 5 used below.
    EXPECT_NEAR(hit->distance, 7.5f, 1e-4f);
    EXPECT_EQ(raycast(engine, down, std::numeric_limits<float>::infinity(), 1u << 0)->collider,
              &low);
    EXPECT_FALSE(raycast(engine, down, 5.0f));
    high.setEnabled(false);
    EXPECT_EQ(raycast(engine, down)->collider, &low);

    // By now high is disabled, though its bottom at 1.5 lies within the sphere's reach of 1.6.
    // Only low is counted, whose top at 0.5 is above the sphere's lowest point at 0.4.
    EXPECT_EQ(overlapSphere(engine, {0.0f, 1.0f, 0.0f}, 0.6f).size(), 1u);
    EXPECT_TRUE(checkSphere(engine, {0.0f, 0.0f, 0.0f}, 0.1f, 1u << 0));
    EXPECT_FALSE(checkSphere(engine, {0.0f, 0.0f, 0.0f}, 0.1f, 1u << 1));
    EXPECT_FALSE(checkSphere(engine, {0.0f, 4.0f, 0.0f}, 0.1f));  // only the hidden one
}

TEST(CameraRays, TheScreenCentreLooksForwardAndPointsRoundTrip) {
    Engine engine;
    GameObject& o = engine.createObject("camera");
    o.transform.setPosition({1.0f, 20.0f, -3.0f});
    // Looking straight down, the world's up is parallel to the view and cannot fix the roll, so +z
    // is given as the camera's up.
    o.transform.setRotation(Transform::lookRotation({0.0f, -1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}));
    auto& camera = o.addComponent<Camera>();
    const Screen& screen = engine.screen();

    const Ray centre = camera.screenPointToRay({screen.width / 2.0f, screen.height / 2.0f}, screen);
    EXPECT_NEAR(centre.direction.y, -1.0f, 1e-5f);
    EXPECT_NEAR(centre.origin.x, 1.0f, 1e-4f);

    for (glm::vec3 world : {glm::vec3(1.0f, 0.0f, -3.0f), glm::vec3(4.0f, 0.5f, 2.0f),
                            glm::vec3(-3.0f, 0.0f, -8.0f)}) {
        const glm::vec3 p = camera.worldToScreenPoint(world, screen);
        const Ray ray = camera.screenPointToRay({p.x, p.y}, screen);
        // With a direction of unit length the dot product is the distance along the ray to the
        // point nearest world, so the check measures how far the ray misses the point it was
        // projected from.
        const glm::vec3 back = ray.point(glm::dot(world - ray.origin, ray.direction));
        EXPECT_NEAR(glm::distance(back, world), 0.0f, 1e-3f);
    }
    // Scene +x is the screen's right, scene +z (the camera's up) the screen's top.
    EXPECT_GT(camera.worldToScreenPoint({5.0f, 0.0f, -3.0f}, screen).x, screen.width / 2.0f);
    // Screen y grows downwards, so a point nearer the top has the smaller y.
    EXPECT_LT(camera.worldToScreenPoint({1.0f, 0.0f, 3.0f}, screen).y, screen.height / 2.0f);
}

TEST(CameraRays, TheMainCameraIsTheDeepestActiveOne) {
    Engine engine;
    EXPECT_EQ(Camera::main(engine), nullptr);
    auto& a = engine.createObject("a").addComponent<Camera>();
    auto& b = engine.createObject("b").addComponent<Camera>();
    // Both have the same depth here, and the tie goes to the one created first.
    EXPECT_EQ(Camera::main(engine), &a);
    b.depth = 1.0f;
    EXPECT_EQ(Camera::main(engine), &b);
    b.gameObject().setActive(false);
    EXPECT_EQ(Camera::main(engine), &a);
}

class Recorder : public Component, public TapHandler {
  public:
    int downs = 0, ups = 0, taps = 0;
    void onPointerDown() override { ++downs; }
    void onPointerUp() override { ++ups; }
    void onTap() override { ++taps; }
};

struct TapScene {
    // Members are initialised in the order they are declared, and driver and router both need the
    // engine, so it must stay first.
    Engine engine;
    HeadlessDriver driver{engine};
    TapRouter& router = engine.service<TapRouter>();
    Recorder* left = nullptr;
    Recorder* right = nullptr;
    Camera* camera = nullptr;

    TapScene() {
        auto& cam = engine.createObject("camera");
        cam.transform.setPosition({0.0f, 10.0f, 0.0f});
        cam.transform.setRotation(Transform::lookRotation({0.0f, -1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}));
        camera = &cam.addComponent<Camera>();
        left = &target("left", -2.0f);
        right = &target("right", 2.0f);
    }
    // The handler sits on the root, the collider on a child.
    Recorder& target(const char* name, float x) {
        GameObject& root = engine.createObject(name);
        root.transform.setPosition({x, 0.0f, 0.0f});
        auto& r = root.addComponent<Recorder>();
        engine.createObject("shape", &root).addComponent<BoxCollider>();
        return r;
    }
    // Turns a scene x into the pixel over it through the scene's own camera, so tests can aim at
    // -2 and 2 for the targets and at 0 for the gap between them.
    glm::vec2 at(float x) {
        glm::vec3 p = camera->worldToScreenPoint({x, 0.0f, 0.0f}, engine.screen());
        return {p.x, p.y};
    }
};

TEST(TapRouting, APressAndReleaseOnTheSameObjectIsATapForItsParentsHandler) {
    TapScene s;
    s.driver.tap(s.at(-2.0f));
    EXPECT_EQ(s.left->downs, 1);
    EXPECT_EQ(s.left->ups, 1);
    EXPECT_EQ(s.left->taps, 1);
    EXPECT_EQ(s.right->downs + s.right->taps, 0);
    // Both in one frame works the same.
    s.driver.pointerDown(s.at(2.0f));
    s.driver.pointerUp(s.at(2.0f));
    s.driver.step();
    EXPECT_EQ(s.right->taps, 1);
}

TEST(TapRouting, ReleasingElsewhereIsNoTap) {
    TapScene s;
    s.driver.pointerDown(s.at(-2.0f));
    s.driver.step();
    s.driver.pointerUp(s.at(2.0f));
    s.driver.step();
    // The release is reported to the object that took the press, even though the pointer is over
    // the other one by then.
    EXPECT_EQ(s.left->ups, 1);
    EXPECT_EQ(s.left->taps, 0);
    EXPECT_EQ(s.right->taps, 0);
    s.driver.tap(s.at(0.0f));  // nothing there
    EXPECT_EQ(s.left->taps + s.right->taps, 0);
}

TEST(TapRouting, TheUiGoesFirst) {
    TapScene s;
    bool uiTakes = true;
    s.router.uiConsumes = [&](const PointerEvent&) { return uiTakes; };
    s.driver.tap(s.at(-2.0f));
    EXPECT_EQ(s.left->downs + s.left->taps, 0);
    // A press the scene took, released over the UI: no tap.
    uiTakes = false;
    s.driver.pointerDown(s.at(-2.0f));
    s.driver.step();
    uiTakes = true;
    s.driver.pointerUp(s.at(-2.0f));
    s.driver.step();
    EXPECT_EQ(s.left->downs, 1);
    EXPECT_EQ(s.left->taps, 0);
}

TEST(TapRouting, AnObjectHiddenOrDestroyedBeforeTheReleaseGetsNoTap) {
    TapScene s;
    s.driver.pointerDown(s.at(-2.0f));
    s.driver.step();
    s.left->gameObject().setActive(false);
    s.driver.pointerUp(s.at(-2.0f));
    s.driver.step();
    EXPECT_EQ(s.left->taps, 0);

    s.driver.pointerDown(s.at(2.0f));
    s.driver.step();
    s.engine.destroy(s.right->gameObject());
    s.driver.step();
    s.driver.pointerUp(s.at(2.0f));
    s.driver.step();  // must not touch the destroyed object
    // The right target is gone, so its counters cannot be read any more; reaching this line is the
    // result.
    SUCCEED();
}

TEST(TapRouting, WithoutACameraNothingIsPicked) {
    Engine engine;
    HeadlessDriver driver(engine);
    auto& router = engine.service<TapRouter>();
    // A collider exists, so the null below is down to the missing camera and not to an empty
    // scene.
    engine.createObject("box").addComponent<BoxCollider>();
    EXPECT_EQ(router.pick({540.0f, 960.0f}), nullptr);
    driver.tap({540.0f, 960.0f});
}

}  // namespace
}  // namespace platform
