#include "platform/render/data/shapes.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform::shapes {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Collects vertices and triangles of one shape; the result has one sub-mesh.
class Builder {
  public:
    std::uint32_t vertex(glm::vec3 position, glm::vec3 normal, glm::vec2 uv) {
        mesh_.vertices.push_back({position, normal, uv});
        return static_cast<std::uint32_t>(mesh_.vertices.size() - 1);
    }
    std::uint32_t vertexCount() const { return static_cast<std::uint32_t>(mesh_.vertices.size()); }
    glm::vec3 position(std::uint32_t index) const { return mesh_.vertices[index].position; }
    void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
    }
    Mesh finish() {
        mesh_.subMeshes = {{0, static_cast<std::uint32_t>(mesh_.indices.size())}};
        return std::move(mesh_);
    }

  private:
    Mesh mesh_;
};

// Joins two rings of `count + 1` vertices each (the last repeats the first at the seam),
// `lower` below `upper`, both going round from +x towards +z, into an outward band. A ring
// that is a single point (a pole) gets one triangle per step instead of two.
void band(Builder& b, std::uint32_t lower, std::uint32_t upper, int count, bool lowerIsPole,
          bool upperIsPole) {
    for (int i = 0; i < count; ++i) {
        const auto l0 = lower + static_cast<std::uint32_t>(i), l1 = l0 + 1;
        const auto u0 = upper + static_cast<std::uint32_t>(i), u1 = u0 + 1;
        // At an upper pole u0 and u1 are the same place, so this triangle would have no area; the
        // one below collapses in the same way when l0 and l1 meet at a lower pole.
        if (!upperIsPole) b.triangle(l0, u0, u1);
        if (!lowerIsPole) b.triangle(l0, u1, l1);
    }
}

// A capsule whose hemispheres' centres are `halfLength` above and below the origin;
// with 0 it is a sphere. `rings` latitude steps per hemisphere.
Mesh roundSolid(float radius, float halfLength, int around, int rings) {
    Builder b;
    std::vector<std::uint32_t> ringStarts;
    std::vector<bool> poles;
    auto ring = [&](float latitude, float offset, float v) {
        ringStarts.push_back(0);
        // Within rounding of a quarter turn the ring is a point. Its normal is then set to exactly
        // up or down, as the cosine is not quite zero there and would leave the vertices slightly
        // apart. The ring still gets around + 1 vertices, so band() can index it like the others.
        poles.push_back(std::abs(std::abs(latitude) - 0.5f * kPi) < 1e-6f);
        for (int i = 0; i <= around; ++i) {
            const float angle = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(around);
            glm::vec3 normal(std::cos(latitude) * std::cos(angle), std::sin(latitude),
                             std::cos(latitude) * std::sin(angle));
            if (poles.back()) normal = glm::vec3(0.0f, latitude > 0.0f ? 1.0f : -1.0f, 0.0f);
            const std::uint32_t index =
                b.vertex(normal * radius + glm::vec3(0.0f, offset, 0.0f), normal,
                         {static_cast<float>(i) / static_cast<float>(around), v});
            if (i == 0) ringStarts.back() = index;
        }
    };
    // v runs from 0 at the bottom tip to 1 at the top in proportion to height. With radius 1 and
    // halfLength 1 the total is 4, so the lower equator gets 1/4 and the upper one 3/4.
    const float total = 2.0f * (halfLength + radius);
    for (int j = 0; j <= rings; ++j) {
        const float latitude = -0.5f * kPi + 0.5f * kPi * static_cast<float>(j) / rings;
        ring(latitude, -halfLength, (radius + radius * std::sin(latitude)) / total);
    }
    // A capsule needs both equators, as the band between them is its straight side. In a sphere
    // they coincide, so the upper half starts one step later and no band of zero height arises.
    for (int j = halfLength > 0.0f ? 0 : 1; j <= rings; ++j) {
        const float latitude = 0.5f * kPi * static_cast<float>(j) / rings;
        ring(latitude, halfLength, (total - radius + radius * std::sin(latitude)) / total);
    }
    // The rings were written from bottom to top, which is the order band() needs for triangles
    // that face out. A sphere of 8 steps around and 2 rings per half has 5 rings and 4 bands: 8 +
    // 16 + 16 + 8 = 48 triangles.
    for (std::size_t k = 0; k + 1 < ringStarts.size(); ++k) {
        band(b, ringStarts[k], ringStarts[k + 1], around, poles[k], poles[k + 1]);
    }
    return b.finish();
}

}  // namespace

namespace {

// Six faces of four corners each, with the faces' normals.
Mesh sharpBox(glm::vec3 half) {
    Builder b;
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {1.0f, -1.0f}) {
            // The face's two directions, ordered so that u x v points out.
            int u = (axis + 1) % 3, v = (axis + 2) % 3;
            if (sign < 0.0f) std::swap(u, v);
            glm::vec3 normal(0.0f);
            normal[axis] = sign;
            const std::uint32_t first = b.vertexCount();
            for (int i = 0; i < 4; ++i) {
                const float su = i == 1 || i == 2 ? 1.0f : -1.0f;
                const float sv = i >= 2 ? 1.0f : -1.0f;
                glm::vec3 p(0.0f);
                p[axis] = sign * half[axis];
                p[u] = su * half[u];
                p[v] = sv * half[v];
                b.vertex(p, normal, {0.5f + 0.5f * su, 0.5f + 0.5f * sv});
            }
            // Corners (-,-), (+,-), (+,+), (-,+) of (u, v): counter-clockwise seen from out.
            b.triangle(first, first + 1, first + 2);
            b.triangle(first, first + 2, first + 3);
        }
    }
    return b.finish();
}

bool samePlace(glm::vec3 a, glm::vec3 b) {
    return glm::distance(a, b) < 1e-6f;
}

}  // namespace

// The box is swept like a sphere: rings of latitude from the bottom to the top, each a
// rounded rectangle whose four corner arcs have `segments` steps, so the flat parts are a
// few large triangles and only the roundings are divided. The rings at the poles are the
// flat top and bottom; where a side is all rounding (no flat middle) the steps that would
// have no length are left out.
Mesh roundedBox(glm::vec3 size, float radius, int segments) {
    const glm::vec3 half = glm::max(size * 0.5f, glm::vec3(0.0f));
    const float r = std::clamp(radius, 0.0f, std::min({half.x, half.y, half.z}));
    if (r <= 0.0f) return sharpBox(half);
    segments = std::max(segments, 1);
    const glm::vec3 inner = half - r;
    const int perCorner = segments + 1;
    const int around = 4 * perCorner;  // points of a ring; one more repeats the first
    Builder b;
    std::vector<std::uint32_t> rings;
    auto ring = [&](float latitude, float coreY, float v) {
        rings.push_back(b.vertexCount());
        for (int i = 0; i <= around; ++i) {
            const int corner = (i % around) / perCorner;
            const int step = (i % around) % perCorner;
            const float angle = 0.5f * kPi *
                                (static_cast<float>(corner) +
                                 static_cast<float>(step) / static_cast<float>(segments));
            // Corners go round from +x towards +z: (+x, +z), (-x, +z), (-x, -z), (+x, -z).
            const glm::vec3 core(corner == 0 || corner == 3 ? inner.x : -inner.x, coreY,
                                 corner < 2 ? inner.z : -inner.z);
            glm::vec3 normal(std::cos(latitude) * std::cos(angle), std::sin(latitude),
                             std::cos(latitude) * std::sin(angle));
            if (std::abs(std::abs(latitude) - 0.5f * kPi) < 1e-6f) {
                normal = glm::vec3(0.0f, latitude > 0.0f ? 1.0f : -1.0f, 0.0f);
            }
            b.vertex(core + normal * r, glm::normalize(normal),
                     {static_cast<float>(i) / static_cast<float>(around), v});
        }
    };
    for (int j = 0; j <= segments; ++j) {
        const float latitude = 0.5f * kPi * (static_cast<float>(j) / segments - 1.0f);
        ring(latitude, -inner.y, 0.5f * (1.0f + std::sin(latitude)) * r / half.y);
    }
    for (int j = inner.y > 0.0f ? 0 : 1; j <= segments; ++j) {
        const float latitude = 0.5f * kPi * static_cast<float>(j) / segments;
        ring(latitude, inner.y, 1.0f - 0.5f * (1.0f - std::sin(latitude)) * r / half.y);
    }
    auto at = [&](std::uint32_t index) { return b.position(index); };
    auto triangle = [&](std::uint32_t p, std::uint32_t q, std::uint32_t s) {
        if (samePlace(at(p), at(q)) || samePlace(at(q), at(s)) || samePlace(at(s), at(p))) return;
        b.triangle(p, q, s);
    };
    for (std::size_t k = 0; k + 1 < rings.size(); ++k) {
        for (int i = 0; i < around; ++i) {
            const std::uint32_t l0 = rings[k] + static_cast<std::uint32_t>(i), l1 = l0 + 1;
            const std::uint32_t u0 = rings[k + 1] + static_cast<std::uint32_t>(i), u1 = u0 + 1;
            triangle(l0, u0, u1);
            triangle(l0, u1, l1);
        }
    }
    // The flat bottom and top: the pole rings' four corners.
    auto corner = [&](std::uint32_t ringStart, int c) {
        return ringStart + static_cast<std::uint32_t>(c * perCorner);
    };
    const std::uint32_t bottom = rings.front(), top = rings.back();
    triangle(corner(bottom, 0), corner(bottom, 1), corner(bottom, 2));
    triangle(corner(bottom, 0), corner(bottom, 2), corner(bottom, 3));
    triangle(corner(top, 0), corner(top, 2), corner(top, 1));
    triangle(corner(top, 0), corner(top, 3), corner(top, 2));
    return b.finish();
}

// The side's normals point along the radius and are shared by neighbouring steps, so it is shaded
// as round even with few segments; prism() gives flat faces.
Mesh cylinder(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    const float top = 0.5f * height;
    Builder b;
    auto direction = [&](int i) {
        const float angle = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
        return glm::vec3(std::cos(angle), 0.0f, std::sin(angle));
    };
    // The side: one ring at the bottom and one at the top.
    std::uint32_t rings[2] = {};
    for (int level = 0; level < 2; ++level) {
        const float y = level == 0 ? -top : top;
        // One step more than segments: the last vertex stands where the first does but has u = 1,
        // so the texture closes at the seam instead of running backwards.
        for (int i = 0; i <= segments; ++i) {
            const glm::vec3 d = direction(i);
            const std::uint32_t index = b.vertex(
                d * radius + glm::vec3(0.0f, y, 0.0f), d,
                {static_cast<float>(i) / static_cast<float>(segments), static_cast<float>(level)});
            if (i == 0) rings[level] = index;
        }
    }
    band(b, rings[0], rings[1], segments, false, false);
    // The caps: fans around their centres.
    for (float sign : {1.0f, -1.0f}) {
        const glm::vec3 normal(0.0f, sign, 0.0f);
        // The caps get rim vertices of their own, as their normals point up or down and not
        // sideways like those of the side.
        const std::uint32_t centre = b.vertex(normal * top, normal, {0.5f, 0.5f});
        for (int i = 0; i <= segments; ++i) {
            const glm::vec3 d = direction(i);
            b.vertex(d * radius + normal * top, normal, {0.5f + 0.5f * d.x, 0.5f + 0.5f * d.z});
        }
        for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(segments); ++i) {
            const std::uint32_t p0 = centre + 1 + i, p1 = p0 + 1;
            // Going from +x towards +z is clockwise seen from above, so the top cap takes its
            // corners in reverse and the bottom cap in order.
            if (sign > 0.0f) {
                b.triangle(centre, p1, p0);
            } else {
                b.triangle(centre, p0, p1);
            }
        }
    }
    return b.finish();
}

Mesh capsule(float radius, float height, int segments, int rings) {
    segments = std::max(segments, 4);
    const float halfLength = std::max(0.5f * height - radius, 0.0f);
    return roundSolid(radius, halfLength, segments, rings > 0 ? rings : std::max(segments / 4, 1));
}

Mesh sphere(float radius, int segments, int rings) {
    segments = std::max(segments, 4);
    return roundSolid(radius, 0.0f, segments, rings > 0 ? rings : std::max(segments / 4, 1));
}

Mesh quad(glm::vec2 size) {
    const glm::vec2 h = size * 0.5f;
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    Builder b;
    b.vertex({-h.x, 0.0f, -h.y}, up, {0.0f, 0.0f});
    b.vertex({-h.x, 0.0f, h.y}, up, {0.0f, 1.0f});
    b.vertex({h.x, 0.0f, h.y}, up, {1.0f, 1.0f});
    b.vertex({h.x, 0.0f, -h.y}, up, {1.0f, 0.0f});
    b.triangle(0, 1, 2);
    b.triangle(0, 2, 3);
    return b.finish();
}

Mesh prism(const std::vector<glm::vec2>& outline, float height) {
    Builder b;
    // Too few points enclose nothing: the result has no vertices and one empty sub-mesh.
    if (outline.size() < 3) return b.finish();
    // Go round from +x towards +z whichever way the outline was given.
    std::vector<glm::vec2> points = outline;
    float area = 0.0f;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const glm::vec2 p = points[i], q = points[(i + 1) % points.size()];
        // Sums to twice the signed area, positive when going from +x towards +z. The points (1,
        // 0), (0, 1), (-1, 0) give 1 + 1 + 0 = 2 and keep their order; listed backwards they give
        // -2 and are reversed.
        area += p.x * q.y - q.x * p.y;
    }
    if (area < 0.0f) std::reverse(points.begin(), points.end());
    const float top = 0.5f * height;
    const auto count = static_cast<std::uint32_t>(points.size());
    auto at = [&](std::uint32_t i, float y) {
        return glm::vec3(points[i % count].x, y, points[i % count].y);
    };
    // Sides: flat faces, four vertices each.
    for (std::uint32_t i = 0; i < count; ++i) {
        const glm::vec3 b0 = at(i, -top), b1 = at(i + 1, -top);
        const glm::vec3 t0 = at(i, top), t1 = at(i + 1, top);
        // Neighbouring points must differ and the height must not be 0, or the cross product is
        // zero and has no direction.
        const glm::vec3 normal = glm::normalize(glm::cross(t0 - b0, t1 - b0));
        const std::uint32_t v0 = b.vertex(b0, normal, {0.0f, 0.0f});
        b.vertex(t0, normal, {0.0f, 1.0f});
        b.vertex(t1, normal, {1.0f, 1.0f});
        b.vertex(b1, normal, {1.0f, 0.0f});
        b.triangle(v0, v0 + 1, v0 + 2);
        b.triangle(v0, v0 + 2, v0 + 3);
    }
    // Caps: fans from the origin.
    for (float sign : {1.0f, -1.0f}) {
        const glm::vec3 normal(0.0f, sign, 0.0f);
        const std::uint32_t centre = b.vertex(normal * top, normal, {0.5f, 0.5f});
        for (std::uint32_t i = 0; i < count; ++i) b.vertex(at(i, sign * top), normal, points[i]);
        for (std::uint32_t i = 0; i < count; ++i) {
            // The rim has no repeated seam vertex here, so the last step wraps round to the first
            // point.
            const std::uint32_t p0 = centre + 1 + i, p1 = centre + 1 + (i + 1) % count;
            if (sign > 0.0f) {
                b.triangle(centre, p1, p0);
            } else {
                b.triangle(centre, p0, p1);
            }
        }
    }
    return b.finish();
}

// `part` must be another mesh than `into`, whose vertices grow while those of `part` are being
// read. The sub-meshes of `part` are not kept apart: its triangles all go to the one named.
void append(Mesh& into, const Mesh& part, const glm::mat4& transform, std::uint32_t subMesh) {
    const glm::mat3 linear(transform);
    // The inverse transpose keeps normals at right angles to surfaces that are stretched unevenly,
    // which the plain matrix would not. It changes their length, so they are normalised again
    // below; one without length stays as it was.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
    const bool mirrored = glm::determinant(linear) < 0.0f;
    const auto base = static_cast<std::uint32_t>(into.vertices.size());
    for (const MeshVertex& v : part.vertices) {
        glm::vec3 normal = normalMatrix * v.normal;
        const float length = glm::length(normal);
        normal = length > 0.0f ? normal / length : v.normal;
        into.vertices.push_back({glm::vec3(transform * glm::vec4(v.position, 1.0f)), normal, v.uv});
    }
    std::vector<std::uint32_t> added;
    added.reserve(part.indices.size());
    for (std::size_t i = 0; i + 2 < part.indices.size(); i += 3) {
        const std::uint32_t a = base + part.indices[i];
        const std::uint32_t b = base + part.indices[i + 1];
        const std::uint32_t c = base + part.indices[i + 2];
        // A mirror turns the winding round; swapping two corners turns it back.
        if (mirrored) {
            added.insert(added.end(), {a, c, b});
        } else {
            added.insert(added.end(), {a, b, c});
        }
    }

    // Indices written before any sub-mesh existed belong to the first one.
    if (into.subMeshes.empty() && !into.indices.empty()) {
        into.subMeshes.push_back({0, static_cast<std::uint32_t>(into.indices.size())});
    }
    // New sub-meshes start at the end of the indices with a count of 0, so they take their place
    // in order without moving the others.
    while (into.subMeshes.size() <= subMesh) {
        into.subMeshes.push_back({static_cast<std::uint32_t>(into.indices.size()), 0});
    }
    SubMesh& target = into.subMeshes[subMesh];
    const std::uint32_t end = target.firstIndex + target.indexCount;
    // Inserting at the end of the target's range keeps its indices in one piece; the sub-meshes
    // must lie one after another for this. With ranges {0, 36} and {36, 12}, adding 6 indices to
    // the first makes {0, 42} and moves the second to {42, 12}.
    into.indices.insert(into.indices.begin() + end, added.begin(), added.end());
    const auto count = static_cast<std::uint32_t>(added.size());
    target.indexCount += count;
    for (std::size_t k = subMesh + 1; k < into.subMeshes.size(); ++k) {
        into.subMeshes[k].firstIndex += count;
    }
}

Bounds bounds(const Mesh& mesh) {
    if (mesh.vertices.empty()) return {};
    // Starts from a real vertex, not from zero, so the box of a mesh away from the origin does not
    // stretch to include it.
    Bounds result{mesh.vertices.front().position, mesh.vertices.front().position};
    for (const MeshVertex& v : mesh.vertices) {
        result.min = glm::min(result.min, v.position);
        result.max = glm::max(result.max, v.position);
    }
    return result;
}

}  // namespace platform::shapes
