// The road surface follows the road: every point a car drives along lies on the strip,
// the ground inside the loop is paved (the bays stand on road, not in a hole), straight
// roads keep their corners and dash each side clear of them but not the turns at the
// loop's ends, the road is drawn from the frame the game scene appears in, and a new shape
// is built again.

#include <gtest/gtest.h>

#include "boarding/field_script.hpp"
#include "content/look/road_surface.hpp"
#include "content/scenes.hpp"
#include "look_fixture.hpp"
#include "platform/core/log.hpp"
#include "platform/render/data/draw_list.hpp"
#include "platform/spline/spline_road.hpp"
#include "play/headless_game.hpp"

namespace carpool::testing {
namespace {

// Whether (x, z) lies on one of the mesh's triangles of sub-mesh 0, seen from above.
bool onStrip(const platform::Mesh& mesh, const glm::mat4& toWorld, glm::vec2 p) {
    const platform::SubMesh& strip = mesh.subMeshes.at(0);
    auto at = [&](std::size_t i) {
        const glm::vec3 w = toWorld * glm::vec4(mesh.vertices[mesh.indices[i]].position, 1.0f);
        return glm::vec2(w.x, w.z);
    };
    auto cross = [](glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; };
    for (std::size_t t = strip.firstIndex; t + 2 < strip.firstIndex + strip.indexCount; t += 3) {
        const glm::vec2 a = at(t), b = at(t + 1), c = at(t + 2);
        const float d1 = cross(b - a, p - a), d2 = cross(c - b, p - b), d3 = cross(a - c, p - c);
        const bool hasNeg = d1 < -1e-5f || d2 < -1e-5f || d3 < -1e-5f;
        const bool hasPos = d1 > 1e-5f || d2 > 1e-5f || d3 > 1e-5f;
        if (!(hasNeg && hasPos)) return true;
    }
    return false;
}

TEST(RoadSurface, EveryPointCarsDriveAlongIsOnTheStripAndItFacesUp) {
    LookedBoard board;
    board.build({"RB"});
    platform::SplineRoad* road = board.gm->spline;
    const platform::Mesh* mesh = board.library().find(look::RoadSurface::kMeshName);
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->subMeshes.size(), 2u);  // asphalt and the dashed line
    EXPECT_GT(mesh->subMeshes[1].indexCount, 0u);
    const platform::SubMesh& strip = mesh->subMeshes[0];
    for (std::uint32_t i = strip.firstIndex; i < strip.firstIndex + strip.indexCount; ++i)
        EXPECT_GT(mesh->vertices[mesh->indices[i]].normal.y, 0.99f);
    // Its triangles face up, counter-clockwise seen from above.
    for (std::uint32_t t = strip.firstIndex; t < strip.firstIndex + strip.indexCount; t += 3) {
        const glm::vec3 a = mesh->vertices[mesh->indices[t]].position;
        const glm::vec3 b = mesh->vertices[mesh->indices[t + 1]].position;
        const glm::vec3 c = mesh->vertices[mesh->indices[t + 2]].position;
        EXPECT_GT(glm::cross(b - a, c - a).y, 0.0f);
    }
    const glm::mat4 toWorld = road->transform().localToWorld();
    for (int i = 0; i <= 200; ++i) {
        const glm::vec3 p = road->evaluatePosition(i / 200.0);
        EXPECT_TRUE(onStrip(*mesh, toWorld, {p.x, p.z})) << "at " << i / 200.0;
    }
    // Between the lanes the loop is paved: under the bays and in the gaps beside them.
    const std::vector<FieldScript*>& slots = board.gm->field_middle;
    ASSERT_GE(slots.size(), 2u);
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const glm::vec3 slot = slots[i]->transform().position();
        EXPECT_TRUE(onStrip(*mesh, toWorld, {slot.x, slot.z})) << "slot " << i;
        if (i + 1 < slots.size()) {
            const glm::vec3 gap = 0.5f * (slot + slots[i + 1]->transform().position());
            EXPECT_TRUE(onStrip(*mesh, toWorld, {gap.x, gap.z + 0.55f})) << "after slot " << i;
        }
    }
    // Outside the loop is not road.
    const glm::vec3 far = slots.back()->transform().position() + glm::vec3(1.5f, 0.0f, 0.0f);
    EXPECT_FALSE(onStrip(*mesh, toWorld, {far.x, far.z}));
    // A straight road keeps its corners square: its control points are on the strip.
    for (glm::vec3 corner : road->points()) {
        const glm::vec3 w = toWorld * glm::vec4(corner, 1.0f);
        EXPECT_TRUE(onStrip(*mesh, toWorld, {w.x, w.z}));
    }
}

TEST(RoadSurface, AStraightRoadsDashesRunAlongItsSidesClearOfTheCorners) {
    LookedBoard board;
    board.build({"RB"});
    platform::SplineRoad* road = board.gm->spline;
    const platform::Mesh* mesh = board.library().find(look::RoadSurface::kMeshName);
    const platform::SubMesh& dashes = mesh->subMeshes.at(1);
    ASSERT_GT(dashes.indexCount, 0u);
    const std::vector<glm::vec3> corners = road->points();
    for (std::uint32_t i = dashes.firstIndex; i < dashes.firstIndex + dashes.indexCount; ++i) {
        const glm::vec3 p = mesh->vertices[mesh->indices[i]].position;
        float nearestCorner = 1e9f, nearestSide = 1e9f;
        for (std::size_t c = 0; c < corners.size(); ++c) {
            const glm::vec2 a(corners[c].x, corners[c].z);
            const glm::vec2 b(corners[(c + 1) % corners.size()].x,
                              corners[(c + 1) % corners.size()].z);
            const glm::vec2 q(p.x, p.z);
            nearestCorner = std::min(nearestCorner, glm::distance(q, a));
            const float t = glm::clamp(glm::dot(q - a, b - a) / glm::dot(b - a, b - a), 0.0f, 1.0f);
            nearestSide = std::min(nearestSide, glm::distance(q, a + t * (b - a)));
        }
        // On a side's line (within the dash's width), not bent round a corner.
        EXPECT_LT(nearestSide, 0.03f);
        EXPECT_GT(nearestCorner, 0.5f * look::RoadSurface::kWidth - 0.03f);
        // Not on the turns at the ends of the loop (its sides of least and greatest x),
        // which run along the first and last bay's outer edges.
        for (const FieldScript* end :
             {board.gm->field_middle.front(), board.gm->field_middle.back()}) {
            const float edge = end->transform().position().x +
                               (end == board.gm->field_middle.front() ? -0.5f : 0.5f);
            const glm::vec3 w = road->transform().localToWorld() * glm::vec4(p, 1.0f);
            EXPECT_GT(std::abs(w.x - edge), 0.1f) << "a dash along the bay's edge at x " << edge;
        }
    }
}

TEST(RoadSurface, IsDrawnFromTheFrameTheGameSceneAppearsIn) {
    platform::log::setStderrEnabled(false);
    play::HeadlessGame game({});
    bool seen = false, drawn = false;
    game.setFrameObserver([&] {
        if (seen || game.engine().activeSceneIndex() != kGameScene) return;
        seen = true;
        const platform::SceneDrawList list = platform::collectScene(game.engine(), {360, 640});
        for (const platform::MeshBatch& b : list.solid) drawn = drawn || b.meshName == "road";
    });
    const std::string started = game.startUp();
    platform::log::setStderrEnabled(true);
    ASSERT_EQ(started, "");
    ASSERT_TRUE(seen);
    EXPECT_TRUE(drawn);
}

TEST(RoadSurface, ANewShapeIsBuiltAgain) {
    LookedBoard board;
    board.build({"R"});
    platform::SplineRoad* road = board.gm->spline;
    const std::uint64_t before = board.library().revision(look::RoadSurface::kMeshName);
    board.driver.step();
    EXPECT_EQ(board.library().revision(look::RoadSurface::kMeshName), before);
    road->setType(platform::CurveType::CatmullRom);
    board.driver.step();
    EXPECT_NE(board.library().revision(look::RoadSurface::kMeshName), before);
    const platform::Mesh* mesh = board.library().find(look::RoadSurface::kMeshName);
    const glm::mat4 toWorld = road->transform().localToWorld();
    for (int i = 0; i <= 100; ++i) {
        const glm::vec3 p = road->evaluatePosition(i / 100.0);
        EXPECT_TRUE(onStrip(*mesh, toWorld, {p.x, p.z})) << "at " << i / 100.0;
    }
}

}  // namespace
}  // namespace carpool::testing
