// The shape builders: every solid is closed, faces out (winding and normals agree), has
// the size asked for, and merging keeps that under moves, scales and mirrors.

#include "platform/render/data/shapes.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <tuple>

#include <glm/gtc/matrix_transform.hpp>

namespace shapes = platform::shapes;
using platform::Mesh;

namespace {

glm::vec3 corner(const Mesh& m, std::size_t index) {
    return m.vertices[m.indices[index]].position;
}

// Directed edges by position, counted; in a closed surface whose triangles all face the
// same way every edge a->b is matched by exactly one b->a.
using Key = std::tuple<long, long, long>;
Key key(glm::vec3 p) {
    return {std::lround(p.x * 1e4), std::lround(p.y * 1e4), std::lround(p.z * 1e4)};
}

std::string closedProblem(const Mesh& m) {
    std::map<std::pair<Key, Key>, int> edges;
    for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        for (int e = 0; e < 3; ++e) {
            const Key a = key(corner(m, t + e)), b = key(corner(m, t + (e + 1) % 3));
            if (a != b) ++edges[{a, b}];
        }
    }
    for (const auto& [edge, count] : edges) {
        auto back = edges.find({edge.second, edge.first});
        const int reverse = back == edges.end() ? 0 : back->second;
        if (count != reverse)
            return "an edge is used " + std::to_string(count) + " times one way and " +
                   std::to_string(reverse) + " times the other";
    }
    return {};
}

// Every triangle that has an area turns its front (counter-clockwise side) away from the
// solid's centre, and towards the normals of its own corners.
std::string facingProblem(const Mesh& m, glm::vec3 centre, bool convex) {
    for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const glm::vec3 a = corner(m, t), b = corner(m, t + 1), c = corner(m, t + 2);
        const glm::vec3 face = glm::cross(b - a, c - a);
        if (glm::length(face) < 1e-7f) continue;
        const glm::vec3 middle = (a + b + c) / 3.0f;
        if (convex && glm::dot(face, middle - centre) <= 0.0f)
            return "triangle " + std::to_string(t / 3) + " faces in";
        for (int k = 0; k < 3; ++k) {
            const glm::vec3 n = m.vertices[m.indices[t + k]].normal;
            if (std::abs(glm::length(n) - 1.0f) > 1e-4f) return "a normal is not of unit length";
            if (glm::dot(glm::normalize(face), n) <= 0.0f)
                return "triangle " + std::to_string(t / 3) + " turns from its normals";
        }
    }
    return {};
}

void expectBounds(const Mesh& m, glm::vec3 min, glm::vec3 max) {
    const shapes::Bounds b = shapes::bounds(m);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(b.min[i], min[i], 1e-5f) << "axis " << i;
        EXPECT_NEAR(b.max[i], max[i], 1e-5f) << "axis " << i;
    }
}

struct ShapeCase {
    std::string name;
    std::function<Mesh()> make;
    glm::vec3 min, max;
    bool closed;
};

TEST(Shapes, SolidsAreClosedFaceOutAndHaveTheirSize) {
    const float z3 = std::sqrt(3.0f) / 2.0f;
    const ShapeCase cases[] = {
        {"rounded box",
         [] {
             return shapes::roundedBox({2, 1, 3}, 0.3f, 4);
         },
         {-1, -0.5f, -1.5f},
         {1, 0.5f, 1.5f},
         true},
        {"sharp box",
         [] {
             return shapes::roundedBox({1, 2, 0.5f}, 0, 4);
         },
         {-0.5f, -1, -0.25f},
         {0.5f, 1, 0.25f},
         true},
        // A radius past half the smallest side is cut to it: a side that is all rounding.
        {"fully rounded box",
         [] {
             return shapes::roundedBox({1, 0.4f, 1}, 5, 3);
         },
         {-0.5f, -0.2f, -0.5f},
         {0.5f, 0.2f, 0.5f},
         true},
        {"cylinder",
         [] { return shapes::cylinder(0.5f, 2, 16); },
         {-0.5f, -1, -0.5f},
         {0.5f, 1, 0.5f},
         true},
        // Too few segments: raised to three, a triangle with a corner on +x.
        {"triangular prism",
         [] { return shapes::cylinder(1, 0.2f, 2); },
         {-0.5f, -0.1f, -z3},
         {1, 0.1f, z3},
         true},
        {"capsule",
         [] { return shapes::capsule(0.3f, 1.5f, 12); },
         {-0.3f, -0.75f, -0.3f},
         {0.3f, 0.75f, 0.3f},
         true},
        {"short capsule is a sphere", [] { return shapes::capsule(0.3f, 0.1f, 8); },
         glm::vec3(-0.3f), glm::vec3(0.3f), true},
        {"sphere", [] { return shapes::sphere(0.7f, 16); }, glm::vec3(-0.7f), glm::vec3(0.7f),
         true},
        // Rings from tip to the widest part given apart from the steps around.
        {"capsule of one ring",
         [] { return shapes::capsule(0.3f, 1.5f, 8, 1); },
         {-0.3f, -0.75f, -0.3f},
         {0.3f, 0.75f, 0.3f},
         true},
        {"sphere of two rings", [] { return shapes::sphere(0.7f, 8, 2); }, glm::vec3(-0.7f),
         glm::vec3(0.7f), true},
        {"coarsest sphere", [] { return shapes::sphere(1, 1); }, glm::vec3(-1), glm::vec3(1), true},
        {"quad",
         [] {
             return shapes::quad({2, 4});
         },
         {-1, 0, -2},
         {1, 0, 2},
         false},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Mesh m = c.make();
        EXPECT_EQ(platform::meshProblem(m), "");
        ASSERT_EQ(m.subMeshes.size(), 1u);
        EXPECT_EQ(m.subMeshes[0].firstIndex, 0u);
        EXPECT_EQ(m.subMeshes[0].indexCount, m.indices.size());
        EXPECT_GT(m.indices.size(), 0u);
        expectBounds(m, c.min, c.max);
        // The quad is flat: it faces away from a point below it.
        const glm::vec3 inside = c.closed ? glm::vec3(0.0f) : glm::vec3(0.0f, -1.0f, 0.0f);
        EXPECT_EQ(facingProblem(m, inside, true), "");
        if (c.closed) {
            EXPECT_EQ(closedProblem(m), "");
        }
    }
}

TEST(Shapes, CurvedSurfacesHaveTheNormalsOfTheirCurve) {
    // On a sphere the normal is the direction from the centre; on a capsule the direction
    // from the nearest point of its axis; on a rounded box the direction from its core.
    const Mesh ball = shapes::sphere(0.5f, 12);
    for (const auto& v : ball.vertices) {
        EXPECT_NEAR(glm::distance(v.normal, v.position / 0.5f), 0.0f, 1e-5f);
    }
    const Mesh pill = shapes::capsule(0.25f, 1.0f, 12);
    for (const auto& v : pill.vertices) {
        const glm::vec3 axis(0.0f, std::clamp(v.position.y, -0.25f, 0.25f), 0.0f);
        EXPECT_NEAR(glm::distance(v.normal, (v.position - axis) / 0.25f), 0.0f, 1e-5f);
    }
    const Mesh box = shapes::roundedBox({2.0f, 1.0f, 1.0f}, 0.25f, 3);
    const glm::vec3 core(0.75f, 0.25f, 0.25f);
    for (const auto& v : box.vertices) {
        const glm::vec3 inner = glm::clamp(v.position, -core, core);
        EXPECT_NEAR(glm::distance(v.position, inner), 0.25f, 1e-5f);
        EXPECT_NEAR(glm::distance(v.normal, (v.position - inner) / 0.25f), 0.0f, 1e-5f);
    }
    // The flat sides of a cylinder face straight out, its caps straight up and down.
    const Mesh can = shapes::cylinder(1.0f, 1.0f, 8);
    for (const auto& v : can.vertices) {
        if (std::abs(v.normal.y) > 0.5f) {
            EXPECT_NEAR(v.normal.y, v.position.y * 2.0f, 1e-6f);
        } else {
            EXPECT_NEAR(glm::distance(v.normal, glm::vec3(v.position.x, 0.0f, v.position.z)), 0.0f,
                        1e-5f);
        }
    }
}

TEST(Shapes, PrismOverAStarFacesOutWhicheverWayTheOutlineRuns) {
    std::vector<glm::vec2> star;
    for (int i = 0; i < 10; ++i) {
        const float angle = static_cast<float>(i) * 3.14159265f / 5.0f;
        const float radius = i % 2 == 0 ? 1.0f : 0.4f;
        star.push_back({radius * std::cos(angle), radius * std::sin(angle)});
    }
    std::vector<glm::vec2> reversed(star.rbegin(), star.rend());
    for (const auto& outline : {star, reversed}) {
        const Mesh m = shapes::prism(outline, 0.2f);
        EXPECT_EQ(platform::meshProblem(m), "");
        EXPECT_EQ(closedProblem(m), "");
        // Not convex: check winding against the normals only, and the top cap faces up.
        EXPECT_EQ(facingProblem(m, glm::vec3(0.0f), false), "");
        expectBounds(m, {std::cos(3.14159265f * 0.8f), -0.1f, -std::sin(3.14159265f * 0.4f)},
                     {1.0f, 0.1f, std::sin(3.14159265f * 0.4f)});
    }
    EXPECT_TRUE(shapes::prism({{0, 0}, {1, 0}}, 1.0f).indices.empty());
}

TEST(Shapes, AppendMergesPartsIntoTheirSubMeshesAndKeepsThemFacingOut) {
    Mesh merged;
    const Mesh cube = shapes::roundedBox(glm::vec3(1.0f), 0.0f, 1);
    const auto cubeIndices = static_cast<std::uint32_t>(cube.indices.size());
    shapes::append(merged, cube, glm::translate(glm::mat4(1.0f), {5.0f, 0.0f, 0.0f}), 1);
    shapes::append(merged, cube, glm::mat4(1.0f), 0);
    // Mirrored and stretched: the second box of sub-mesh 1 lands at x = -5.
    shapes::append(
        merged, cube,
        glm::scale(glm::translate(glm::mat4(1.0f), {-5.0f, 0.0f, 0.0f}), {-1.0f, 2.0f, 1.0f}), 1);
    EXPECT_EQ(platform::meshProblem(merged), "");
    ASSERT_EQ(merged.subMeshes.size(), 2u);
    EXPECT_EQ(merged.subMeshes[0].firstIndex, 0u);
    EXPECT_EQ(merged.subMeshes[0].indexCount, cubeIndices);
    EXPECT_EQ(merged.subMeshes[1].firstIndex, cubeIndices);
    EXPECT_EQ(merged.subMeshes[1].indexCount, 2 * cubeIndices);
    EXPECT_EQ(merged.vertices.size(), 3 * cube.vertices.size());
    expectBounds(merged, {-5.5f, -1.0f, -0.5f}, {5.5f, 1.0f, 0.5f});

    // Each part, cut out by its sub-mesh range, still faces out from its own centre.
    auto range = [&](std::uint32_t first, std::uint32_t count) {
        Mesh part;
        part.vertices = merged.vertices;
        part.indices.assign(merged.indices.begin() + first, merged.indices.begin() + first + count);
        return part;
    };
    EXPECT_EQ(facingProblem(range(0, cubeIndices), {0, 0, 0}, true), "");
    EXPECT_EQ(facingProblem(range(cubeIndices, cubeIndices), {5, 0, 0}, true), "");
    EXPECT_EQ(facingProblem(range(2 * cubeIndices, cubeIndices), {-5, 0, 0}, true), "");
}

TEST(Shapes, AppendTurnsNormalsWithTheSurfaceUnderUnevenScale) {
    // A unit sphere stretched to an ellipsoid: the normal follows the surface's gradient
    // (x / a^2, y / b^2, z / c^2), not the stretched direction.
    const glm::vec3 radii(2.0f, 1.0f, 0.5f);
    Mesh egg;
    shapes::append(egg, shapes::sphere(1.0f, 16), glm::scale(glm::mat4(1.0f), radii), 0);
    for (const auto& v : egg.vertices) {
        const glm::vec3 gradient = glm::normalize(v.position / (radii * radii));
        EXPECT_NEAR(glm::distance(v.normal, gradient), 0.0f, 1e-4f);
    }
    EXPECT_EQ(closedProblem(egg), "");
}

}  // namespace
