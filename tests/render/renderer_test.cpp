// The renderer's pictures, checked by what they show: meshes where the camera puts them,
// lit by their normals; outlines around the meshes below an outline's object; shadows and
// particle bursts; labels in the world; and the number of draw calls of a large scene.

#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <utility>
#include <vector>

#include "picture.hpp"
#include "platform/core/log.hpp"
#include "platform/core/transform.hpp"
#include "platform/image/png.hpp"
#include "platform/render/data/camera.hpp"
#include "platform/render/data/mesh.hpp"
#include "platform/render/data/render_components.hpp"
#include "platform/render/data/shapes.hpp"
#include "platform/render/gl/gl_renderer.hpp"
#include "platform/ui/ui_components.hpp"
#include "support/temp_folder.hpp"

using namespace platform;
using namespace render_test;

namespace {

constexpr glm::vec3 kBackground{0.1f, 0.1f, 0.1f};

struct Scene {
    Engine engine;
    Camera* camera = nullptr;

    // A camera above the origin looking straight down, +z up on the screen.
    Scene() {
        engine.service<MeshLibrary>().add("cube", shapes::roundedBox(glm::vec3(1.0f), 0.0f, 1));
        auto& eye = engine.createObject("Camera");
        eye.transform.setPosition({0, 10, 0});
        eye.transform.setRotation(Transform::lookRotation({0, -1, 0}, {0, 0, 1}));
        camera = &eye.addComponent<Camera>();
        camera->backgroundColor = glm::vec4(kBackground, 1.0f);
        camera->fieldOfView = 40.0f;
        engine.screen().resize(200, 200);  // the picture's size
    }

    GameObject& cube(const char* name, glm::vec3 position, glm::vec4 color,
                     GameObject* parent = nullptr) {
        auto& o = engine.createObject(name, parent);
        o.transform.setPosition(position);
        auto& r = o.addComponent<MeshRenderer>();
        r.mesh = "cube";
        r.materials.push_back({name, color, ""});
        return o;
    }

    // At a slant, as the board is seen, over a grey ground.
    void slantedOverGround() {
        camera->transform().setPosition({0, 5.6f, -3.5f});
        camera->transform().setRotation(Transform::lookRotation({0, -5.6f, 3.5f}));
        engine.service<MeshLibrary>().add("ground", shapes::quad({20, 20}));
        auto& ground = engine.createObject("Ground").addComponent<MeshRenderer>();
        ground.mesh = "ground";
        ground.materials.push_back({"grass", {0.6f, 0.6f, 0.6f, 1}, ""});
    }

    glm::vec2 onScreen(glm::vec3 world) {
        return glm::vec2(camera->worldToScreenPoint(world, engine.screen()));
    }

    PixelImage picture() { return capture(engine); }
};

TEST(Renderer, DrawsMeshesWhereTheCameraSeesThemLitByTheirNormals) {
    REQUIRE_PICTURE();
    Scene scene;
    // Seen from the side and above, so tops and fronts show.
    scene.camera->transform().setPosition({0, 6, -8});
    scene.camera->transform().setRotation(Transform::lookRotation({0, -6, 8}));
    scene.cube("red", {2, 0.5f, 1}, {0.9f, 0.1f, 0.1f, 1});
    scene.cube("blue", {-2, 0.5f, -1}, {0.1f, 0.1f, 0.9f, 1});
    const PixelImage image = scene.picture();

    EXPECT_TRUE(reddish(at(image, scene.onScreen({2, 0.5f, 1}))));
    EXPECT_TRUE(bluish(at(image, scene.onScreen({-2, 0.5f, -1}))));
    EXPECT_TRUE(near(at(image, scene.onScreen({0, 0, 3})), kBackground));
    // The top faces the default light more than the front does.
    const glm::vec3 top = at(image, scene.onScreen({2, 1.0f, 1}));
    const glm::vec3 front = at(image, scene.onScreen({2, 0.5f, 0.5f}));
    EXPECT_GT(top.r, front.r + 0.05f);
}

TEST(Renderer, AMaterialsTextureIsTintedByItsColour) {
    REQUIRE_PICTURE();
    const carpool::testing::TempFolder folder;
    const std::filesystem::path file = folder / "paint.png";
    ASSERT_EQ(writePng(file, PixelImage(4, 4, {0, 1, 1, 1})), "");
    Scene scene;
    GameObject& o = scene.cube("Body", {0, 0.5f, 0}, {0, 1, 0, 1});
    o.getComponent<MeshRenderer>()->materials[0].texture = file.string();
    // Cyan paint under a green tint shows green.
    EXPECT_TRUE(greenish(at(scene.picture(), scene.onScreen({0, 1, 0}))));
    o.getComponent<MeshRenderer>()->materials[0].color = {1, 0, 0, 1};
    EXPECT_TRUE(near(at(scene.picture(), scene.onScreen({0, 1, 0})), glm::vec3(0), 0.02f));
}

TEST(Renderer, AnUnknownMeshDrawsNothingAndIsWarnedAboutOnce) {
    REQUIRE_PICTURE();
    Scene scene;
    GameObject& o = scene.cube("red", {0, 0.5f, 0}, {1, 0, 0, 1});
    o.getComponent<MeshRenderer>()->mesh = "wheel";
    LogCapture log;
    const PixelImage first = scene.picture();
    scene.picture();
    EXPECT_EQ(count(first, reddish), 0);
    EXPECT_EQ(log.count("no mesh \"wheel\": drawn as nothing"), 1);
}

// From the middle of the screen (where the cube is) to the right edge: the colour runs
// along one row, each run's colour once.
std::vector<glm::vec3> runsToTheRight(const PixelImage& image) {
    std::vector<glm::vec3> runs;
    const int y = image.height() / 2;
    for (int x = image.width() / 2; x < image.width(); ++x) {
        const glm::vec3 c(image.pixel(x, y));
        if (runs.empty() || !near(runs.back(), c, 0.1f)) runs.push_back(c);
    }
    return runs;
}

TEST(Renderer, OutlinesSurroundTheMeshesBelowTheirObjectNarrowerInsideWider) {
    REQUIRE_PICTURE();
    Scene scene;
    // As a car is built: the highlight on the root, the colour outline on a child without
    // a mesh, the body below that.
    auto& root = scene.engine.createObject("Clickable");
    auto& highlight = root.addComponent<Outline>();
    highlight.color = {1, 1, 1, 1};
    highlight.width = 60;  // 9.4 pixels of this 200-pixel screen
    auto& colour = scene.engine.createObject("Color", &root);
    auto& colourOutline = colour.addComponent<Outline>();
    colourOutline.color = {0, 0.8f, 0, 1};
    colourOutline.width = 30;
    colourOutline.on = true;
    scene.cube("Body", {0, 0.5f, 0}, {0.9f, 0.1f, 0.1f, 1}, &colour);

    struct Case {
        bool highlightOn, colourOn;
        std::vector<bool (*)(glm::vec3)> runs;
    };
    auto background = [](glm::vec3 c) { return near(c, kBackground); };
    const Case cases[] = {
        {false, false, {reddish, background}},
        {false, true, {reddish, greenish, background}},
        {true, true, {reddish, greenish, whitish, background}},
        {true, false, {reddish, whitish, background}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.highlightOn) + std::to_string(c.colourOn));
        highlight.on = c.highlightOn;
        colourOutline.on = c.colourOn;
        const std::vector<glm::vec3> runs = runsToTheRight(scene.picture());
        // Edges may blend two colours over a pixel; the runs that matter are the wide ones.
        std::vector<glm::vec3> wide;
        for (const glm::vec3& run : runs) {
            if (c.runs.size() > wide.size() && c.runs[wide.size()](run)) wide.push_back(run);
        }
        EXPECT_EQ(wide.size(), c.runs.size());
    }

    // A colour without an entry outlines with full transparency: no line at all.
    highlight.on = false;
    colourOutline.on = true;
    colourOutline.color = {0, 0, 0, 0};
    EXPECT_EQ(count(scene.picture(), [](glm::vec3 c) { return c.r < 0.05f && c.g < 0.05f; }), 0);
}

TEST(Renderer, WhatStandsInFrontOfAnOutlinedMeshHidesItsLineWhichStillShowsOnTheGround) {
    REQUIRE_PICTURE();
    Scene scene;
    // At a slant, as the board is seen: the line along the cube's near foot lies on ground
    // that is nearer than the foot itself.
    scene.slantedOverGround();
    GameObject& car = scene.cube("car", {0, 0.5f, 0}, {0.9f, 0.1f, 0.1f, 1});
    auto& outline = car.addComponent<Outline>();
    outline.on = true;
    outline.color = {0, 0.8f, 0, 1};
    outline.width = 26;  // 4 pixels of this screen
    // Not outlined, in front of the car's left side and high enough to cover its line there.
    GameObject& passenger = scene.cube("passenger", {-0.6f, 0.7f, -0.95f}, {0.1f, 0.1f, 0.9f, 1});
    passenger.transform.setLocalScale({0.6f, 1.4f, 0.3f});
    const PixelImage image = scene.picture();

    // The line around the car: beside its right side, above its far top edge and under its
    // near foot on the ground.
    auto lineBeside = [&](glm::vec3 edge, glm::vec2 outwards, float by) {
        return greenish(at(image, scene.onScreen(edge) + outwards * by));
    };
    for (float by : {1.5f, 3.0f}) {
        SCOPED_TRACE(by);
        EXPECT_TRUE(lineBeside({0.5f, 0.25f, -0.5f}, {1, 0}, by));
        EXPECT_TRUE(lineBeside({0, 1, 0.5f}, {0, -1}, by));
    }
    // Seen from above, the line on the ground reaches a little further than its width.
    for (float by : {1.5f, 3.0f, 4.5f}) {
        SCOPED_TRACE(by);
        EXPECT_TRUE(lineBeside({0.25f, 0, -0.5f}, {0, 1}, by));
    }
    // Where the passenger covers the car's left side and its line, it shows its own colour.
    const glm::vec2 left = scene.onScreen({-0.5f, 0.2f, -0.5f});
    for (float dx : {-3.0f, -1.5f}) {
        SCOPED_TRACE(dx);
        EXPECT_TRUE(bluish(at(image, left + glm::vec2(dx, 0))));
    }
    EXPECT_EQ(count(image, greenish, glm::ivec2(left) - glm::ivec2(6, 3),
                    glm::ivec2(left) + glm::ivec2(-1, 3)),
              0);
}

// Where the surface has a stencil the renderer keeps the outlines off the outlined meshes
// by it (drawing them before their outlines and the shadows); where not, by drawing the
// outlines first. Both must give the same picture: nested outlines, a shadow beside the
// car, something in front of it.
TEST(Renderer, OutlinesAndShadowsAreTheSameDrawnWithAndWithoutAStencil) {
    REQUIRE_PICTURE();
    Scene scene;
    scene.slantedOverGround();
    auto& root = scene.engine.createObject("Clickable");
    auto& highlight = root.addComponent<Outline>();
    highlight.on = true;
    highlight.color = {1, 1, 1, 1};
    highlight.width = 50;
    auto& shadow = root.addComponent<BlobShadow>();
    shadow.size = {3.0f, 3.0f};
    shadow.opacity = 0.8f;
    shadow.casterHeight = 1.0f;  // falls beside the car, partly under it
    GameObject& car = scene.cube("car", {0, 0.5f, 0}, {0.9f, 0.1f, 0.1f, 1}, &root);
    auto& colour = car.addComponent<Outline>();
    colour.on = true;
    colour.color = {0, 0.8f, 0, 1};
    colour.width = 26;
    GameObject& passenger = scene.cube("passenger", {-0.6f, 0.7f, -0.95f}, {0.1f, 0.1f, 0.9f, 1});
    passenger.transform.setLocalScale({0.6f, 1.4f, 0.3f});

    OffscreenPicture& picture = *sharedPicture();
    picture.draw(scene.engine);  // makes its context current
    GlRenderer& renderer = picture.renderer();
    const int samples = renderer.samples();
    renderer.setSamples(0);  // straight into the framebuffers below
    constexpr int kSide = 200;
    auto drawInto = [&](GLenum depthFormat, GLenum attachment) {
        GLuint framebuffer = 0, colourBuffer = 0, depthBuffer = 0;
        glGenFramebuffers(1, &framebuffer);
        glGenRenderbuffers(1, &colourBuffer);
        glGenRenderbuffers(1, &depthBuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, colourBuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kSide, kSide);
        glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, depthFormat, kSide, kSide);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  colourBuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, depthBuffer);
        EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER),
                  static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
        GLint stencilBits = 0;
        glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
        renderer.draw(scene.engine, kSide, kSide);
        std::vector<std::uint8_t> pixels = renderer.readPixels(kSide, kSide);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteRenderbuffers(1, &depthBuffer);
        glDeleteRenderbuffers(1, &colourBuffer);
        glDeleteFramebuffers(1, &framebuffer);
        return std::make_pair(stencilBits, pixels);
    };
    const auto [markedBits, marked] = drawInto(GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL_ATTACHMENT);
    const auto [plainBits, plain] = drawInto(GL_DEPTH_COMPONENT24, GL_DEPTH_ATTACHMENT);
    renderer.setSamples(samples);
    EXPECT_GT(markedBits, 0);
    EXPECT_EQ(plainBits, 0);
    ASSERT_EQ(marked.size(), plain.size());
    int differ = 0, green = 0, white = 0, shaded = 0;
    for (std::size_t i = 0; i < marked.size(); i += 4) {
        if (!std::equal(&marked[i], &marked[i] + 3, &plain[i])) ++differ;
        const glm::vec3 c = glm::vec3(marked[i], marked[i + 1], marked[i + 2]) / 255.0f;
        green += greenish(c) ? 1 : 0;
        white += whitish(c) ? 1 : 0;
        shaded += c.r > 0.15f && c.r < 0.45f && near(glm::vec3(c.r), c, 0.02f) ? 1 : 0;
    }
    EXPECT_EQ(differ, 0);
    // Not an empty picture: both lines and the shadow on the ground show.
    EXPECT_GT(green, 100);
    EXPECT_GT(white, 100);
    EXPECT_GT(shaded, 100);
}

TEST(Renderer, SlantedEdgesAreSmoothedWhereTheContextHasSamples) {
    REQUIRE_PICTURE();
    if (sharedPicture()->samples() == 0) GTEST_SKIP() << "no multisampling on this driver";
    Scene scene;
    GameObject& cube = scene.cube("cube", {0, 0.5f, 0}, {0.9f, 0.1f, 0.1f, 1});
    cube.transform.setEulerAngles({0, 30, 0});
    cube.transform.setLocalScale(glm::vec3(2.0f));
    const PixelImage image = scene.picture();
    const glm::vec3 top = at(image, scene.onScreen({0, 1, 0}));
    // Along the turned edges pixels blend the cube's top and the background.
    const int between = count(
        image, [&](glm::vec3 c) { return !near(c, top, 0.03f) && !near(c, kBackground, 0.03f); });
    EXPECT_GT(between, 100);
}

TEST(Renderer, OutlineWidthsFollowTheScreenHeight) {
    REQUIRE_PICTURE();
    Scene scene;
    auto& o = scene.cube("Body", {0, 0.5f, 0}, {0.9f, 0.1f, 0.1f, 1});
    auto& outline = o.addComponent<Outline>();
    outline.on = true;
    outline.color = {0, 0.8f, 0, 1};
    outline.width = 64;  // 10 pixels at 200 pixels high
    const int green = count(scene.picture(), greenish, {100, 100}, {200, 101});
    EXPECT_NEAR(green, 10, 2);
}

TEST(Renderer, ShadowsLieUnderObjectsAndFadeAsTheyRise) {
    REQUIRE_PICTURE();
    Scene scene;
    auto& ground = scene.engine.createObject("Ground");
    scene.engine.service<MeshLibrary>().add("ground", shapes::quad({20, 20}));
    auto& groundMesh = ground.addComponent<MeshRenderer>();
    groundMesh.mesh = "ground";
    groundMesh.materials.push_back({"grass", {0.6f, 0.8f, 0.6f, 1}, ""});
    auto& passenger = scene.engine.createObject("Passenger");
    passenger.transform.setPosition({2, 0, 0});
    auto& shadow = passenger.addComponent<BlobShadow>();
    shadow.size = {1.5f, 1.5f};
    shadow.opacity = 0.5f;
    shadow.casterHeight = 0.0f;  // right under it

    const glm::vec2 under = scene.onScreen({2, 0, 0});
    const glm::vec2 away = scene.onScreen({-2, 0, 0});
    PixelImage image = scene.picture();
    EXPECT_LT(at(image, under).g, at(image, away).g - 0.15f);
    // Soft: halfway out it is lighter than at the middle, darker than the open ground.
    const float halfway = at(image, scene.onScreen({2.4f, 0, 0})).g;
    EXPECT_GT(halfway, at(image, under).g + 0.01f);
    EXPECT_LT(halfway, at(image, away).g - 0.01f);

    // A taller thing's shadow falls further from the light (which comes from above, the
    // right and the camera's side by default), so it shows beside it seen from above.
    shadow.casterHeight = 2.0f;
    image = scene.picture();
    EXPECT_TRUE(near(at(image, under), at(image, away), 0.02f));
    EXPECT_LT(at(image, scene.onScreen({1.4f, 0, 0.8f})).g, at(image, away).g - 0.15f);

    passenger.transform.setPosition({2, shadow.fadeHeight, 0});
    image = scene.picture();
    EXPECT_EQ(count(image, [&](glm::vec3 c) { return c.g < at(image, away).g - 0.02f; }), 0);
}

TEST(Renderer, AParticleBurstFliesOutFromWhereItWasPlayedAndIsGoneAfterItsLifetime) {
    REQUIRE_PICTURE();
    Scene scene;
    auto& emitter = scene.engine.createObject("Smoke");
    emitter.transform.setPosition({-2, 1, 0});
    auto& burst = emitter.addComponent<ParticleEffect>();
    burst.color = {1, 0, 1, 1};
    burst.burstCount = 20;
    burst.startSize = 0.4f;
    auto magenta = [](glm::vec3 c) { return c.r > 0.3f && c.b > 0.3f && c.g < 0.2f; };
    EXPECT_EQ(count(scene.picture(), magenta), 0);

    burst.play();
    // The burst belongs to the world: moving the emitter does not move it.
    emitter.transform.setPosition({3, 1, 3});
    for (int frame = 0; frame < 6; ++frame) scene.engine.step(1.0f / 60.0f);
    const PixelImage early = scene.picture();
    const glm::vec2 origin = scene.onScreen({-2, 1, 0});
    const glm::ivec2 around(origin);
    EXPECT_GT(count(early, magenta, around - 30, around + 30), 10);
    EXPECT_EQ(count(early, magenta, around - 30, around + 30), count(early, magenta));
    // Drawn from the game time alone: the same moment looks the same.
    EXPECT_EQ(scene.picture(), early);

    for (int frame = 0; frame < 40; ++frame) scene.engine.step(1.0f / 60.0f);
    EXPECT_EQ(count(scene.picture(), magenta), 0);
}

TEST(Renderer, LabelsInTheWorldFaceTheCameraAtTheirObject) {
    REQUIRE_PICTURE();
    Scene scene;
    auto& count3 = scene.engine.createObject("Count");
    count3.transform.setPosition({1.5f, 1, -1});
    auto& label = count3.addComponent<TextLabel>();
    label.text = "3";
    label.fontSize = 150;  // 1.5 world units per em
    label.color = {1, 1, 0, 1};
    auto yellow = [](glm::vec3 c) { return c.r > 0.8f && c.g > 0.8f && c.b < 0.3f; };
    const glm::ivec2 p(scene.onScreen({1.5f, 1, -1}));
    const PixelImage image = scene.picture();
    EXPECT_GT(count(image, yellow, p - 12, p + 12), 20);
    EXPECT_EQ(count(image, yellow, p - 30, p + 30), count(image, yellow));
}

TEST(Renderer, ManyCubesOfTwoMaterialsTakeFewDrawCallsAndUploadOnce) {
    REQUIRE_PICTURE();
    Scene scene;
    for (int i = 0; i < 400; ++i) {
        const glm::vec3 at{static_cast<float>(i % 20) * 0.4f - 4, 0, (i / 20) * 0.4f - 4};
        scene.cube("cube", at, i % 2 ? glm::vec4(1, 0, 0, 1) : glm::vec4(0, 0, 1, 1))
            .transform.setLocalScale(glm::vec3(0.3f));
    }
    GlRenderer& renderer = sharedPicture()->renderer();
    const int uploadsBefore = renderer.meshUploads();
    scene.picture();
    scene.picture();
    const FrameStats& stats = renderer.lastFrame();
    EXPECT_LE(stats.drawCalls, 2);
    EXPECT_EQ(stats.triangles, 400 * 12);
    EXPECT_EQ(stats.meshInstances, 400);
    EXPECT_EQ(renderer.meshUploads() - uploadsBefore, 1);

    // A replaced mesh is uploaded again, once.
    scene.engine.service<MeshLibrary>().add("cube", shapes::roundedBox(glm::vec3(1), 0.1f, 2));
    scene.picture();
    scene.picture();
    EXPECT_EQ(renderer.meshUploads() - uploadsBefore, 2);
}

}  // namespace
