// What a frame draws of the scene, without a GPU: meshes that differ only in colour share
// a batch, outlines reach the meshes below their object, a mesh small on the screen is
// drawn as its coarser stand-in (changing back only past a margin) and an outline grows
// from its shell, hidden and vanished things are left out, see-through meshes come far to
// near.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/engine.hpp"
#include "platform/core/transform.hpp"
#include "platform/render/data/camera.hpp"
#include "platform/render/data/draw_list.hpp"
#include "platform/render/data/mesh.hpp"
#include "platform/render/data/render_components.hpp"
#include "platform/render/data/shapes.hpp"

using namespace platform;

namespace {

// Each test fills a fresh engine with objects, has the scene collected into batches and inspects
// those on the CPU. The constructor supplies what the tests share: a two-part mesh, a one-part
// mesh and a camera above the origin. Tests then add coloured mesh objects and call list(), which
// collects for a screen 720 wide and 1280 high. The result is a snapshot, so a test that changes a
// component afterwards has to collect again before it looks.
struct Scene {
    Engine engine;
    Scene() {
        MeshLibrary& library = engine.service<MeshLibrary>();
        Mesh twoParts;
        // The last argument picks the sub-mesh: the box becomes 0 and the sphere 1, so a car can
        // take two colours.
        shapes::append(twoParts, shapes::roundedBox(glm::vec3(1), 0, 1), glm::mat4(1), 0);
        shapes::append(twoParts, shapes::sphere(0.3f, 8), glm::mat4(1), 1);
        library.add("car", twoParts);
        library.add("tile", shapes::quad({1, 1}));
        auto& eye = engine.createObject("Camera");
        eye.transform.setPosition({0, 10, 0});
        // The view runs straight down, so +z serves as up; +y would be parallel to the view and
        // fix no turn.
        eye.transform.setRotation(Transform::lookRotation({0, -1, 0}, {0, 0, 1}));
        eye.addComponent<Camera>();
    }
    GameObject& mesh(const char* name, const char* mesh, std::vector<glm::vec4> colours,
                     GameObject* parent = nullptr) {
        auto& o = engine.createObject(name, parent);
        auto& r = o.addComponent<MeshRenderer>();
        r.mesh = mesh;
        // Materials go in by position, so colour i belongs to sub-mesh i.
        for (glm::vec4 c : colours) r.materials.push_back({name, c, ""});
        return o;
    }
    SceneDrawList list() { return collectScene(engine, {720, 1280}); }
};

// Sums over the batches, so a count holds however the instances are grouped.
std::size_t instances(const std::vector<MeshBatch>& batches) {
    std::size_t n = 0;
    for (const MeshBatch& b : batches) n += b.instances.size();
    return n;
}

TEST(DrawList, MeshesOfManyColoursShareOneBatchPerSubMesh) {
    Scene scene;
    for (int i = 0; i < 30; ++i) {
        // The red share differs for every car and serves as a label: car 5 has 5/30.
        scene.mesh("car", "car", {glm::vec4(i / 30.0f, 0, 0, 1), glm::vec4(0.1f, 0.1f, 0.1f, 1)})
            .transform.setPosition({i, 0, 0});
        scene.mesh("tile", "tile", {glm::vec4(0.8f, 0.8f, 0.8f, 1)});
    }
    // One material for two sub-meshes: the last repeats.
    scene.mesh("plain", "car", {glm::vec4(1)});
    const SceneDrawList list = scene.list();
    ASSERT_EQ(list.solid.size(), 3u);  // the car's two sub-meshes, the tile
    // 30 cars and the plain one make 31 instances in each of the two car batches.
    EXPECT_EQ(list.solid[0].instances.size(), 31u);
    EXPECT_EQ(list.solid[1].instances.size(), 31u);
    EXPECT_EQ(list.solid[1].subMesh, 1);
    // Instances keep the order of creation here, so index 5 is the car made with i = 5.
    EXPECT_EQ(list.solid[0].instances[5].color, glm::vec4(5 / 30.0f, 0, 0, 1));
    // The plain car was made last and has a single white material, which its second sub-mesh must
    // take over.
    EXPECT_EQ(list.solid[1].instances.back().color, glm::vec4(1));
    // Column 3 of the model matrix is the translation; car 0 stands at the origin.
    EXPECT_EQ(list.solid[1].instances[0].model[3], glm::vec4(0, 0, 0, 1));
}

TEST(DrawList, OutlinesReachEveryMeshBelowTheirObjectWidestFirst) {
    Scene scene;
    auto& root = scene.engine.createObject("Clickable");
    auto& highlight = root.addComponent<Outline>();
    highlight.on = true;
    highlight.width = 3;
    // Nested below the first outlined object, so the body further down is reached by both
    // outlines.
    auto& colour = scene.engine.createObject("Color", &root);
    auto& colourOutline = colour.addComponent<Outline>();
    colourOutline.on = true;
    colourOutline.width = 2;
    colourOutline.color = {0.5f, 0, 0, 1};
    scene.mesh("Body", "car", {glm::vec4(1, 0, 0, 1)}, &colour);
    scene.mesh("Ground", "tile", {glm::vec4(1)});

    SceneDrawList list = scene.list();
    ASSERT_EQ(list.outlines.size(), 2u);
    EXPECT_EQ(list.outlines[0].instances[0].outlineWidth, 3.0f);  // 1280 pixels high
    EXPECT_EQ(list.outlines[0].instances[0].color, highlight.color);
    EXPECT_EQ(list.outlines[1].instances[0].outlineWidth, 2.0f);
    // -1 stands for the mesh as a whole: the two-part body gives one batch per outline, not two.
    EXPECT_EQ(list.outlines[1].subMesh, -1);
    EXPECT_EQ(instances(list.outlined), 2u);  // both sub-meshes of the body
    // An outlined mesh moves out of the solid list instead of appearing in both.
    EXPECT_EQ(instances(list.solid), 1u);     // the ground

    // The two outlines are silenced in different ways, one by its switch and one by zero alpha.
    // The body's two parts then return to the solid list beside the ground, which makes 3.
    highlight.on = false;
    colourOutline.color.a = 0;  // a colour without an entry
    list = scene.list();
    EXPECT_TRUE(list.outlines.empty());
    EXPECT_EQ(instances(list.solid), 3u);
    // Widths follow the screen's height, at least a pixel.
    colourOutline.color.a = 1;
    colourOutline.width = 0.5f;
    // 640 is half of 1280, so 0.5 would shrink to 0.25 pixels and is raised to 1.
    EXPECT_EQ(collectScene(scene.engine, {100, 640}).outlines[0].instances[0].outlineWidth, 1.0f);
}

TEST(DrawList, SmallOnTheScreenACoarserMeshStandsInAndOutlinesGrowFromTheShell) {
    auto prepare = [](MeshLibrary& library) {
        library.add("car_far", shapes::roundedBox(glm::vec3(1), 0, 1));
        library.add("car_tiny", shapes::quad({1, 1}));
        library.add("car_shell", shapes::roundedBox(glm::vec3(1), 0, 1));
        library.setDetail("car", {"car_far", 80.0f, "car_shell"});
        library.setDetail("car_far", {"car_tiny", 30.0f, {}});
        // A loop is followed no further than a few steps.
        library.add("loop_a", shapes::quad({1, 1}));
        library.add("loop_b", shapes::quad({1, 1}));
        library.setDetail("loop_a", {"loop_b", 1e6f, {}});
        library.setDetail("loop_b", {"loop_a", 1e6f, {}});
    };
    // The camera is 10 above the ground with the default 60 degrees of view: a unit there
    // spans about 111 of the 1280 pixels.
    struct Case {
        const char* what;
        const char* mesh;
        float scale;
        float height;
        bool outlined;
        const char* drawn;  // null: either
        const char* hull;   // empty: none
    };
    const Case cases[] = {
        {"near enough", "car", 1.0f, 0.0f, true, "car", "car_shell"},
        {"half the size", "car", 0.5f, 0.0f, true, "car_far", "car_far"},
        {"twice as far", "car", 1.0f, -10.0f, false, "car_far", ""},
        {"smaller still", "car", 0.2f, 0.0f, false, "car_tiny", ""},
        {"a mesh without detail", "tile", 0.1f, 0.0f, true, "tile", "tile"},
        {"a loop ends", "loop_a", 1.0f, 0.0f, false, nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene one;
        prepare(one.engine.service<MeshLibrary>());
        GameObject& o = one.mesh("it", c.mesh, {glm::vec4(1), glm::vec4(1)});
        o.transform.setPosition({0, c.height, 0});
        o.transform.setLocalScale(glm::vec3(c.scale));
        if (c.outlined) {
            auto& outline = o.addComponent<Outline>();
            outline.on = true;
            outline.width = 2;
        }
        const SceneDrawList list = one.list();
        const std::vector<MeshBatch>& drawn = c.outlined ? list.outlined : list.solid;
        ASSERT_FALSE(drawn.empty());
        for (const MeshBatch& b : drawn) {
            if (c.drawn) {
                EXPECT_EQ(b.meshName, c.drawn);
            }
        }
        ASSERT_EQ(list.outlines.size(), c.hull[0] ? 1u : 0u);
        if (c.hull[0]) {
            EXPECT_EQ(list.outlines[0].meshName, c.hull);
            EXPECT_EQ(list.outlines[0].mesh, one.engine.service<MeshLibrary>().find(c.hull));
        }
    }
}

TEST(DrawList, AMeshOnTheLineBetweenTwoModelsKeepsOneUntilPastTheMargin) {
    // One object growing and shrinking on the screen frame by frame, as a car driving
    // towards and away from the camera does: each model holds until the size is past the
    // other side of its margin, and a jump skips the steps between.
    Scene scene;
    MeshLibrary& library = scene.engine.service<MeshLibrary>();
    for (const char* name : {"van", "van_far", "van_tiny"}) library.add(name, shapes::quad({1, 1}));
    library.setDetail("van", {"van_far", 80.0f, {}, 90.0f});
    library.setDetail("van_far", {"van_tiny", 30.0f, {}, 35.0f});
    GameObject& van = scene.mesh("it", "van", {glm::vec4(1)});
    // A unit at the ground, 10 below the camera, with 60 degrees of view over 1280 pixels.
    const float unitPixels = 640.0f / std::tan(glm::radians(30.0f)) / 10.0f;
    struct Frame {
        float pixels;
        const char* drawn;
    };
    const Frame frames[] = {
        {100, "van"},    {85, "van"},      {79, "van_far"},  {85, "van_far"},
        {89, "van_far"}, {91, "van"},      {81, "van"},      {79.5f, "van_far"},
        {34, "van_far"}, {29, "van_tiny"}, {33, "van_tiny"}, {36, "van_far"},
        {86, "van_far"}, {29, "van_tiny"}, {100, "van"},     {79, "van_far"},
    };
    for (const Frame& f : frames) {
        van.transform.setLocalScale(glm::vec3(f.pixels / unitPixels));
        const SceneDrawList list = scene.list();
        ASSERT_EQ(list.solid.size(), 1u);
        EXPECT_EQ(list.solid[0].meshName, f.drawn) << f.pixels << " pixels a unit";
    }
    // Another object of the same size starts from the mesh itself.
    scene.mesh("another", "van", {glm::vec4(1)})
        .transform.setLocalScale(glm::vec3(85.0f / unitPixels));
    const SceneDrawList list = scene.list();
    ASSERT_EQ(list.solid.size(), 2u);
    EXPECT_EQ(list.solid[0].meshName, "van_far");
    EXPECT_EQ(list.solid[1].meshName, "van");
}

TEST(DrawList, HiddenDisabledAndVanishedThingsAreLeftOut) {
    Scene scene;
    // Only the parent is switched off; the mesh below keeps its own flags and must still vanish.
    auto& hidden = scene.engine.createObject("Hidden");
    scene.mesh("a", "car", {glm::vec4(1)}, &hidden);
    hidden.setActive(false);
    scene.mesh("b", "car", {glm::vec4(1)}).getComponent<MeshRenderer>()->setEnabled(false);
    scene.mesh("c", "car", {glm::vec4(1)}).getComponent<MeshRenderer>()->visible = false;
    scene.mesh("d", "car", {glm::vec4(1)}).transform.setLocalScale(glm::vec3(0));
    scene.mesh("e", "car", {glm::vec4(1, 1, 1, 0)});  // fully transparent
    scene.mesh("f", "nothing", {glm::vec4(1)});
    const SceneDrawList list = scene.list();
    // The three lists are summed so that a mesh cannot slip from one into another unnoticed.
    EXPECT_EQ(instances(list.solid) + instances(list.seeThrough) + instances(list.outlined), 0u);
}

TEST(DrawList, SeeThroughMeshesComeFarToNearAndMirroredOnesApart) {
    Scene scene;
    // Created out of order, so creation order alone cannot pass. From the camera at height 10 the
    // distances are 9, 5 and 7, which puts height 1 first.
    for (float height : {1.0f, 5.0f, 3.0f}) {
        scene.mesh("glass", "tile", {glm::vec4(1, 1, 1, 0.5f)})
            .transform.setPosition({0, height, 0});
    }
    // A negative scale on one axis reverses the winding of the triangles, so this tile cannot
    // share a batch with the plain one.
    scene.mesh("mirrored", "tile", {glm::vec4(1)}).transform.setLocalScale({-1, 1, 1});
    scene.mesh("plain", "tile", {glm::vec4(1)});
    const SceneDrawList list = scene.list();
    std::vector<float> heights;
    for (const MeshBatch& b : list.seeThrough) {
        for (const MeshInstance& i : b.instances) heights.push_back(i.model[3].y);
    }
    EXPECT_EQ(heights, (std::vector<float>{1, 3, 5}));  // the camera is above
    ASSERT_EQ(list.solid.size(), 2u);
    // Asks only that the two differ, leaving open which batch comes first.
    EXPECT_NE(list.solid[0].mirrored, list.solid[1].mirrored);
}

}  // namespace
