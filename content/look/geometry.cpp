/*
 * Builds and places the simple parts that the look's models are put together from. bar places an
 * engine box, while ring and arcRail write their own faces step by step through quadFace and
 * finish with oneSubMesh, which makes the indices one drawable range. Angles come in as degrees
 * and are turned into radians here.
 */
#include "content/look/geometry.hpp"

#include <cmath>
#include <numbers>

#include <glm/gtc/matrix_transform.hpp>

namespace carpool::look {

namespace {
constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;

// Appends a quad a-b-c-d (counter-clockwise seen from its front) with one normal.
void quadFace(Mesh& mesh, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 normal) {
    // Taken before the four corners are pushed, so the indices point at this quad's own vertices.
    // Corners are not shared between quads, which lets each face keep its own flat normal.
    const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    for (glm::vec3 p : {a, b, c, d}) mesh.vertices.push_back({p, normal, {0.0f, 0.0f}});
    mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// Must come after the last quadFace, because the range is fixed from the index count at this
// moment and faces added later would lie outside it.
Mesh oneSubMesh(Mesh mesh) {
    mesh.subMeshes = {{0, static_cast<std::uint32_t>(mesh.indices.size())}};
    return mesh;
}
}  // namespace

glm::mat4 placed(glm::vec3 position, float yaw, glm::vec3 scale, float pitch, float roll) {
    // Each glm call multiplies on the right, so a vertex meets them from the bottom up: scale,
    // roll, pitch, yaw, then the move. The position is therefore neither scaled nor turned.
    glm::mat4 m = glm::translate(glm::mat4(1.0f), position);
    m = glm::rotate(m, yaw * kDegrees, {0.0f, 1.0f, 0.0f});
    m = glm::rotate(m, pitch * kDegrees, {1.0f, 0.0f, 0.0f});
    m = glm::rotate(m, roll * kDegrees, {0.0f, 0.0f, 1.0f});
    return glm::scale(m, scale);
}

Mesh moved(const Mesh& part, const glm::mat4& transform) {
    Mesh out;
    add(out, part, transform);
    return out;
}

Mesh bar(glm::vec2 from, glm::vec2 to, float width, float thickness, float y) {
    const glm::vec2 d = to - from;
    // Half the width is added at each end: from (-0.42, 0) to (0.42, 0) at width 0.22 the length
    // is 0.84 + 0.22 = 1.06, and the yaw comes out as 90 degrees, laying it along x. Equal end
    // points give a square.
    const float length = glm::length(d) + width;
    const glm::vec2 middle = (from + to) * 0.5f;
    // Yaw turns +z towards +x: the bar's length lies along its own z.
    const float yaw = std::atan2(d.x, d.y) / kDegrees;
    Mesh out;
    add(out, platform::shapes::roundedBox({width, thickness, length}, 0.0f, 1),
        placed({middle.x, y, middle.y}, yaw));
    return out;
}

Mesh ring(float innerRadius, float outerRadius, float height, int segments) {
    Mesh mesh;
    // The ring straddles y = 0, half its height above and half below, unlike arcRail, which rises
    // from y = 0.
    const float top = 0.5f * height;
    for (int i = 0; i < segments; ++i) {
        const float a0 = 360.0f * kDegrees * static_cast<float>(i) / segments;
        const float a1 = 360.0f * kDegrees * static_cast<float>(i + 1) / segments;
        const glm::vec3 d0(std::cos(a0), 0.0f, std::sin(a0)), d1(std::cos(a1), 0.0f, std::sin(a1));
        const glm::vec3 up(0.0f, top, 0.0f);
        // Top, bottom, outer and inner walls of one step round.
        quadFace(mesh, d0 * innerRadius + up, d1 * innerRadius + up, d1 * outerRadius + up,
                 d0 * outerRadius + up, {0.0f, 1.0f, 0.0f});
        quadFace(mesh, d0 * outerRadius - up, d1 * outerRadius - up, d1 * innerRadius - up,
                 d0 * innerRadius - up, {0.0f, -1.0f, 0.0f});
        // One normal for the flat wall, pointing through the middle of the step. With two segments
        // d0 and d1 would be opposite and their sum would have no direction, so a ring needs at
        // least three.
        const glm::vec3 out = glm::normalize(d0 + d1);
        quadFace(mesh, d0 * outerRadius - up, d0 * outerRadius + up, d1 * outerRadius + up,
                 d1 * outerRadius - up, out);
        // The corners run from d1 to d0 here, the reverse of the outer wall, so that the front
        // faces the hole.
        quadFace(mesh, d1 * innerRadius - up, d1 * innerRadius + up, d0 * innerRadius + up,
                 d0 * innerRadius - up, -out);
    }
    return oneSubMesh(std::move(mesh));
}

Mesh arcRail(glm::vec2 centre, float radius, float fromDegrees, float toDegrees, float width,
             float height, int segments) {
    Mesh mesh;
    const glm::vec3 c(centre.x, 0.0f, centre.y);
    const glm::vec3 up(0.0f, height, 0.0f);
    const float inner = radius - 0.5f * width, outer = radius + 0.5f * width;
    for (int i = 0; i < segments; ++i) {
        // The end of one step is the start of the next, so the pieces meet. From 90 to 0 in three
        // segments, the first step is 90 to 60 and is swapped to 60 to 90 below.
        float a0 = (fromDegrees + (toDegrees - fromDegrees) * static_cast<float>(i) / segments);
        float a1 = (fromDegrees + (toDegrees - fromDegrees) * static_cast<float>(i + 1) / segments);
        // Faces are wound for an arc that turns from +x towards +z; the other way round
        // swaps the ends of each step.
        if (toDegrees < fromDegrees) std::swap(a0, a1);
        a0 *= kDegrees;
        a1 *= kDegrees;
        const glm::vec3 d0(std::cos(a0), 0.0f, std::sin(a0)), d1(std::cos(a1), 0.0f, std::sin(a1));
        quadFace(mesh, c + d0 * inner + up, c + d1 * inner + up, c + d1 * outer + up,
                 c + d0 * outer + up, {0.0f, 1.0f, 0.0f});
        const glm::vec3 out = glm::normalize(d0 + d1);
        quadFace(mesh, c + d0 * outer, c + d0 * outer + up, c + d1 * outer + up, c + d1 * outer,
                 out);
        quadFace(mesh, c + d1 * inner, c + d1 * inner + up, c + d0 * inner + up, c + d0 * inner,
                 -out);
    }
    return oneSubMesh(std::move(mesh));
}

}  // namespace carpool::look
