// Fitting the game to the screen: the UI canvas scale, the camera's field of view and
// full-screen panels inside the safe area, checked where things land on the screen, also
// after the screen turns.

#include <cmath>
#include <vector>

#include <glm/trigonometric.hpp>

#include "platform/render/data/camera.hpp"
#include "platform/ui/ui_components.hpp"
#include "platform/ui/ui_layout.hpp"
#include "shell/canvas_modifier.hpp"
#include "shell/fov_scaler.hpp"
#include "shell/panel_safe_area.hpp"
#include "shell_fixture.hpp"

namespace carpool {
namespace {

using testing_support::ShellTest;

// Fits small hand-built scenes to screens of different shapes and reads back both the values the
// shell's components set and the pixels where boxes, panels and points land. A test resizes the
// engine's screen, sets safe-area insets if it needs them, creates the objects and usually runs
// one driver step before it looks. The size and the insets live in the engine's screen, which the
// components and the checks share. A resize makes the safe area the whole screen again, so insets
// have to be set after it.
struct ScreenSize {
    int width;
    int height;
};

// Creates the objects the tests have in common. They stay in the engine until destroyed, so a test
// that loops over screens has to clear them itself.
class Fitting : public ShellTest {
  protected:
    // Read from the engine on each call, so a rectangle computed after a resize uses the new size.
    glm::vec2 screen() const {
        return {static_cast<float>(engine->screen().width),
                static_cast<float>(engine->screen().height)};
    }
    platform::Camera& camera() {
        return engine->createObject("Main Camera").addComponent<platform::Camera>();
    }
    // A canvas with the modifier and a box of the reference width, 720 canvas units.
    platform::GameObject& canvasWithReferenceWideBox() {
        // The box is returned rather than the canvas, since callers reach the canvas through
        // box.parent().
        platform::GameObject& canvas = engine->createObject("Canvas");
        canvas.addComponent<platform::Canvas>();
        canvas.addComponent<CanvasModifier>();
        platform::GameObject& box = engine->createObject("Box", &canvas);
        auto& rect = box.addComponent<platform::RectTransform>();
        rect.offsetMin = {-360.0f, -50.0f};
        rect.offsetMax = {360.0f, 50.0f};
        return box;
    }
};

// A match of 0 scales by width / 720, a match of 1 by height / 1280. At 1080 x 1920 the scale is
// 1.5 and the box 1080 pixels wide; at 720 x 1200 it is 0.9375 and the box 675. The switch lies
// between the aspects 0.5625 and 0.6.
TEST_F(Fitting, TallScreensFitTheUiToTheWidthAndWiderOnesToTheHeight) {
    struct Case {
        ScreenSize size;  // aspect
        float match;
        float boxWidth;  // pixels
    };
    for (const Case& c : std::vector<Case>{
             {{720, 1440}, 0.0f, 720.0f},                // 0.5
             {{1080, 1920}, 0.0f, 1080.0f},              // 0.5625 floors to 0.5
             {{720, 1200}, 1.0f, 720.0f * 1200 / 1280},  // 0.6
             {{960, 1280}, 1.0f, 720.0f},                // 0.75
         }) {
        SCOPED_TRACE(::testing::Message() << c.size.width << " x " << c.size.height);
        engine->screen().resize(c.size.width, c.size.height);
        // The camera has to exist before the canvas: the match is checked below without a step in
        // between, and without a camera the modifier leaves it alone.
        camera();
        platform::GameObject& box = canvasWithReferenceWideBox();
        auto* canvas = box.parent()->getComponent<platform::Canvas>();
        EXPECT_EQ(canvas->matchHeight, c.match);
        EXPECT_EQ(canvas->referenceResolution, glm::vec2(720.0f, 1280.0f));
        auto rect = platform::screenRectOf(box, screen());
        ASSERT_TRUE(rect);
        EXPECT_NEAR(rect->size().x, c.boxWidth, 0.01f);
        // Counting down keeps the indices still to come valid while roots go away. The next case
        // must not find this one's camera or canvas.
        for (std::size_t i = engine->rootCount(); i-- > 0;) engine->destroy(*engine->root(i));
        driver->step();
    }
}

// The aspect is 0.75, which calls for a match of 1, so a canvas still at its default shows that
// nothing has been decided yet.
TEST_F(Fitting, WithoutACameraTheCanvasKeepsItsMatchUntilOneExists) {
    engine->screen().resize(960, 1280);
    platform::GameObject& box = canvasWithReferenceWideBox();
    auto* canvas = box.parent()->getComponent<platform::Canvas>();
    EXPECT_EQ(canvas->matchHeight, platform::Canvas{}.matchHeight);
    // The scale mode does not wait for a camera; the match alone does.
    EXPECT_EQ(canvas->scaleMode, platform::Canvas::ScaleMode::ScaleWithScreenSize);
    // The scene's camera, created after the canvas, decides before the first frame.
    camera();
    driver->step();
    EXPECT_EQ(canvas->matchHeight, 1.0f);
}

// The reference is a vertical view of 60° at 9:16. Its horizontal half angle is atan(tan 30° ×
// 0.5625), about 17.99°, which gives the 35.98339° below. A narrower screen needs a larger
// vertical angle for the same width: at 0.5 it is 2 × atan(0.3248 / 0.5), about 66.01°.
TEST_F(Fitting, FieldOfViewKeepsTheReferenceWidthInViewOnTallerScreens) {
    // A point at the right edge of the reference's horizontal view, 10 units ahead.
    const float halfWidth = std::tan(glm::radians(35.98339f / 2.0f)) * 10.0f;
    // About 3.25 units to the right; the new camera looks along +z from the origin.
    const glm::vec3 edge(halfWidth, 0.0f, 10.0f);
    struct Case {
        ScreenSize size;
        float fov;
        bool edgeAtScreenEdge;  // else inside the screen
    };
    for (const Case& c : std::vector<Case>{
             {{960, 1280}, 60.0f, false},   // 0.75: as wide as 9:16 gets 60°
             {{1080, 1920}, 60.0f, true},   // 0.5625
             {{720, 1440}, 66.01f, true},   // 0.5: about 66°
             {{1080, 2340}, 70.26f, true},  // 0.4615, 9:19.5: about 70.3°
         }) {
        SCOPED_TRACE(::testing::Message() << c.size.width << " x " << c.size.height);
        engine->screen().resize(c.size.width, c.size.height);
        platform::Camera& cam = camera();
        cam.gameObject().addComponent<FOVScaler>();
        driver->step();
        EXPECT_NEAR(cam.fieldOfView, c.fov, 0.01f);
        const glm::vec3 onScreen = cam.worldToScreenPoint(edge, engine->screen());
        if (c.edgeAtScreenEdge) {
            EXPECT_NEAR(onScreen.x, static_cast<float>(c.size.width), 0.5f);
        } else {
            // At 960 x 1280 the view is 4.33 units wide to each side at this distance, so the
            // point lands near x = 840, well short of the limit of 910.
            EXPECT_LT(onScreen.x, static_cast<float>(c.size.width) - 50.0f);
        }
        // Each case needs a new camera, because a scaler that has fitted once does not fit again
        // by itself.
        engine->destroy(cam.gameObject());
        driver->step();
    }
}

// One scaler goes through three states in turn, and each check depends on the state the lines
// before it left.
TEST_F(Fitting, FieldOfViewIsFittedOnceUnlessAskedEveryFrameAndNeverOnAVirtualCamera) {
    engine->screen().resize(1080, 1920);
    platform::Camera& cam = camera();
    auto& once = cam.gameObject().addComponent<FOVScaler>();
    driver->step();
    EXPECT_NEAR(cam.fieldOfView, 60.0f, 0.01f);
    engine->screen().resize(1080, 2340);
    driver->step();
    EXPECT_NEAR(cam.fieldOfView, 60.0f, 0.01f);
    // The screen has not changed since the last step; the flag alone brings the new fit.
    once.updateInEditor = true;
    driver->step();
    EXPECT_NEAR(cam.fieldOfView, 70.26f, 0.01f);

    once.isVirtualCamera = true;
    // updateInEditor is still on, so without the virtual camera flag this step would put 70.26
    // back over the 45.
    cam.fieldOfView = 45.0f;
    driver->step();
    EXPECT_EQ(cam.fieldOfView, 45.0f);
}

TEST_F(Fitting, AFullScreenPanelCoversExactlyTheSafeArea) {
    engine->screen().resize(1080, 2340);
    // A notch at the top, the home bar at the bottom.
    engine->screen().safeY = 102.0f;
    // safeY counts from the bottom edge: 102 pixels for the home bar and 132 for the notch leave
    // 2106, so the top of the area is at 2208.
    engine->screen().safeHeight = 2340.0f - 102.0f - 132.0f;
    platform::GameObject& canvas = engine->createObject("Canvas");
    canvas.addComponent<platform::Canvas>();
    platform::GameObject& panel = engine->createObject("MenuSafeArea", &canvas);
    auto& rect = panel.addComponent<platform::RectTransform>();
    // Offsets that stick out on all sides. The panel has to clear them, or its edges would miss
    // the safe area even with the right anchors.
    rect.offsetMin = {-10.0f, -10.0f};
    rect.offsetMax = {10.0f, 10.0f};
    auto& safe = panel.addComponent<PanelSafeArea>();
    // The component renames its object as soon as it is added, before any step.
    EXPECT_EQ(panel.name(), "pan_safeArea");

    // Rounded corners appear before the first frame (the platform reports late).
    engine->screen().safeX = 40.0f;
    engine->screen().safeWidth = 1000.0f;
    // This step has to pick up the insets changed after the component was added.
    driver->step();
    auto r = platform::screenRectOf(panel, screen());
    ASSERT_TRUE(r);
    EXPECT_FLOAT_EQ(r->min.x, 40.0f);
    EXPECT_FLOAT_EQ(r->min.y, 102.0f);
    EXPECT_FLOAT_EQ(r->max.x, 1040.0f);
    EXPECT_FLOAT_EQ(r->max.y, 2208.0f);
    // The anchors hold the safe area as a fraction of the screen, here 102 / 2340.
    EXPECT_FLOAT_EQ(rect.anchorMin.y, 102.0f / 2340.0f);
    // PixelRect is x, y, width, height, unlike the corner pairs of the screen rectangle above.
    EXPECT_EQ(safe.LastSafeArea, (platform::PixelRect{40.0f, 102.0f, 1000.0f, 2106.0f}));
}

TEST_F(Fitting, TurningThePhoneRefitsTheCanvasAndThePanelsAlsoOneHiddenMeanwhile) {
    engine->screen().resize(1080, 2340);
    engine->screen().safeY = 102.0f;
    engine->screen().safeHeight = 2340.0f - 102.0f - 132.0f;
    camera();
    platform::GameObject& box = canvasWithReferenceWideBox();
    platform::GameObject& canvas = *box.parent();
    auto makePanel = [&](const char* name) -> platform::GameObject& {
        platform::GameObject& panel = engine->createObject(name, &canvas);
        panel.addComponent<platform::RectTransform>();
        panel.addComponent<PanelSafeArea>();
        return panel;
    };
    platform::GameObject& shown = makePanel("Shown");
    platform::GameObject& hidden = makePanel("Hidden");
    // Both panels are fitted upright before one is hidden, so the hidden one holds an outdated fit
    // once the screen turns.
    driver->step();
    hidden.setActive(false);
    // A failed ASSERT_TRUE leaves just this lambda; the test goes on with its next line.
    auto expectSafe = [&](const platform::GameObject& panel, platform::ScreenRect want) {
        auto r = platform::screenRectOf(panel, screen());
        ASSERT_TRUE(r);
        EXPECT_NEAR(r->min.x, want.min.x, 0.01f);
        EXPECT_NEAR(r->min.y, want.min.y, 0.01f);
        EXPECT_NEAR(r->max.x, want.max.x, 0.01f);
        EXPECT_NEAR(r->max.y, want.max.y, 0.01f);
    };
    auto* scaler = canvas.getComponent<platform::Canvas>();
    EXPECT_EQ(scaler->matchHeight, 0.0f);

    // Turned on its side: the notch at the left, the home bar at the bottom.
    engine->screen().resize(2340, 1080);
    engine->screen().safeX = 102.0f;
    engine->screen().safeY = 63.0f;
    // 102 pixels are kept free on both sides, so the area runs from 102 to 2238.
    engine->screen().safeWidth = 2340.0f - 2.0f * 102.0f;
    engine->screen().safeHeight = 1080.0f - 63.0f;
    driver->step();
    EXPECT_EQ(scaler->matchHeight, 1.0f);
    // The reference width at the height's scale: 720 × 1080 / 1280 pixels.
    EXPECT_NEAR(platform::screenRectOf(box, screen())->size().x, 607.5f, 0.01f);
    expectSafe(shown, {{102.0f, 63.0f}, {2238.0f, 1080.0f}});
    // No step follows before the check: the panel has to fit the turned screen the moment it is
    // shown.
    hidden.setActive(true);
    expectSafe(hidden, {{102.0f, 63.0f}, {2238.0f, 1080.0f}});

    // And back upright.
    engine->screen().resize(1080, 2340);
    // safeX and safeWidth are not set again; the resize has already put them back to 0 and 1080,
    // as the checks below expect.
    engine->screen().safeY = 102.0f;
    engine->screen().safeHeight = 2340.0f - 102.0f - 132.0f;
    driver->step();
    EXPECT_EQ(scaler->matchHeight, 0.0f);
    EXPECT_NEAR(platform::screenRectOf(box, screen())->size().x, 1080.0f, 0.01f);
    expectSafe(shown, {{0.0f, 102.0f}, {1080.0f, 2208.0f}});
    expectSafe(hidden, {{0.0f, 102.0f}, {1080.0f, 2208.0f}});
}

}  // namespace
}  // namespace carpool
