#include "content/look/road_surface.hpp"

#include <algorithm>

#include "content/look/geometry.hpp"
#include "content/look/palette.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/render/data/render_components.hpp"
#include "platform/spline/spline_road.hpp"

namespace carpool::look {

namespace {
constexpr float kStep = 0.1f;  // between samples of a curved road
constexpr float kDash = 0.3f, kDashGap = 0.3f;
// The surface lies a little below the road's line, under the bays' tops, so that the
// ends of the loop pass under the first and last bay instead of over them.
constexpr float kSurface = -0.012f;
constexpr float kPaint = 0.004f;  // the dashes over the surface

glm::vec2 flat(glm::vec3 p) {
    return {p.x, p.z};
}

void addDash(Mesh& mesh, const platform::SampledPath& path, double from, double to) {
    add(mesh,
        bar(flat(path.position(from)), flat(path.position(to)), 0.05f, 0.004f,
            path.position(from).y + kSurface + kPaint),
        glm::mat4(1.0f), 1);
}

// A side of a closed straight road this short is a turn at an end of the loop: the loop's
// ends run along the outer edges of the first and last bay, where a centre line would
// show as broken white marks beside the bays' rims.
constexpr float kTurnBelowWidths = 3.0f;

// The dashed centre line. Along a straight road each side gets its own dashes, centred on
// it and clear of the corners by half the road's width, so that no dash bends round one.
void addDashes(Mesh& mesh, const platform::SampledPath& path, std::size_t points, bool closed,
               platform::CurveType type) {
    const double length = path.length();
    if (type != platform::CurveType::Linear) {
        for (double d = kDashGap; d + kDash < length; d += kDash + kDashGap) {
            addDash(mesh, path, d, d + kDash);
        }
        return;
    }
    const double clear = 0.5 * RoadSurface::kWidth;
    const std::size_t sides = closed ? points : points - 1;
    for (std::size_t i = 0; i < sides; ++i) {
        const double start = path.distanceAtPoint(i);
        const double end = i + 1 < points ? path.distanceAtPoint(i + 1) : length;
        if (closed && end - start < kTurnBelowWidths * RoadSurface::kWidth) continue;
        const double room = end - start - 2.0 * clear;
        if (room < kDash) continue;
        const int dashes = static_cast<int>((room + kDashGap) / (kDash + kDashGap));
        double d = start + 0.5 * (end - start) - 0.5 * (dashes * (kDash + kDashGap) - kDashGap);
        for (int k = 0; k < dashes; ++k, d += kDash + kDashGap) addDash(mesh, path, d, d + kDash);
    }
}
// Seen from above, how far c turns left of the way from a to b (positive: counter-
// clockwise, as the road's triangles face up).
float turn(glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    return glm::cross(b - a, c - a).y;
}

bool inside(glm::vec3 p, glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    return turn(a, b, p) > 0.0f && turn(b, c, p) > 0.0f && turn(c, a, p) > 0.0f;
}

// The ground a closed road runs round, so the road is one solid surface with the bays on
// it instead of a ring with the sky showing between them: the loop's centre line cut into
// triangles by clipping ears (any loop that does not cross itself), added to the asphalt.
void addInside(Mesh& mesh, std::vector<glm::vec3> loop) {
    float area = 0.0f;
    for (std::size_t i = 0; i < loop.size(); ++i)
        area += turn(glm::vec3(0.0f), loop[i], loop[(i + 1) % loop.size()]);
    if (area < 0.0f) std::reverse(loop.begin(), loop.end());
    const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
    for (const glm::vec3& p : loop) mesh.vertices.push_back({p, {0.0f, 1.0f, 0.0f}, {0.5f, 0.5f}});
    std::vector<std::uint32_t> left(loop.size());
    for (std::size_t i = 0; i < left.size(); ++i) left[i] = static_cast<std::uint32_t>(i);
    // Each pass clips one ear; a loop left with none (it crosses itself) stays as it is.
    while (left.size() >= 3) {
        bool clipped = false;
        for (std::size_t i = 0; i < left.size() && !clipped; ++i) {
            const std::uint32_t a = left[(i + left.size() - 1) % left.size()], b = left[i],
                                c = left[(i + 1) % left.size()];
            if (turn(loop[a], loop[b], loop[c]) <= 1e-7f) continue;
            bool empty = true;
            for (std::uint32_t k : left) {
                if (k != a && k != b && k != c && inside(loop[k], loop[a], loop[b], loop[c])) {
                    empty = false;
                    break;
                }
            }
            if (!empty) continue;
            mesh.indices.insert(mesh.indices.end(), {first + a, first + b, first + c});
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
        }
        if (!clipped) break;
    }
}

}  // namespace

platform::Mesh roadModel(const std::vector<glm::vec3>& points, bool closed,
                         platform::CurveType type, int resolution) {
    Mesh mesh;
    if (points.size() < 2) return mesh;
    const platform::SampledPath path(points, closed, type, resolution);
    const double length = path.length();
    if (length <= 0.0) return mesh;

    // Samples along the road: every control point (the corners of a straight road) and,
    // between them, a step at a time.
    std::vector<double> at;
    for (std::size_t i = 0; i < points.size(); ++i) at.push_back(path.distanceAtPoint(i));
    if (type != platform::CurveType::Linear) {
        for (double d = 0.0; d < length; d += kStep) at.push_back(d);
    }
    at.push_back(closed ? 0.0 : length);
    std::sort(at.begin(), at.end());
    at.erase(std::unique(at.begin(), at.end(),
                         [](double a, double b) { return std::abs(a - b) < 1e-4; }),
             at.end());
    std::vector<glm::vec3> line;
    for (double d : at) line.push_back(path.position(d));
    const std::size_t n = line.size();

    // A strip with mitred corners: at each sample the edges sit half the width out along
    // the bisector of the directions in and out.
    const float half = 0.5f * RoadSurface::kWidth;
    auto direction = [&](std::size_t from, std::size_t to) {
        const glm::vec2 d = flat(line[to]) - flat(line[from]);
        return glm::length(d) > 0.0f ? glm::normalize(d) : glm::vec2(1.0f, 0.0f);
    };
    std::vector<glm::vec3> left(n), right(n);
    for (std::size_t i = 0; i < n; ++i) {
        const bool hasIn = closed || i > 0, hasOut = closed || i + 1 < n;
        const glm::vec2 in = hasIn ? direction((i + n - 1) % n, i) : direction(i, i + 1);
        const glm::vec2 out = hasOut ? direction(i, (i + 1) % n) : in;
        const glm::vec2 side(-in.y - out.y, in.x + out.x);
        glm::vec2 miter = glm::length(side) > 1e-5f ? glm::normalize(side) : glm::vec2(-in.y, in.x);
        const float cosine = std::max(glm::dot(miter, glm::vec2(-in.y, in.x)), 0.25f);
        miter *= half / cosine;
        const glm::vec3 lift(0.0f, kSurface, 0.0f);
        left[i] = line[i] + glm::vec3(miter.x, 0.0f, miter.y) + lift;
        right[i] = line[i] - glm::vec3(miter.x, 0.0f, miter.y) + lift;
    }
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    for (std::size_t i = 0; i < n; ++i) {
        mesh.vertices.push_back({left[i], up, {0.0f, 0.0f}});
        mesh.vertices.push_back({right[i], up, {1.0f, 0.0f}});
    }
    const std::size_t segments = closed ? n : n - 1;
    for (std::size_t i = 0; i < segments; ++i) {
        const auto a = static_cast<std::uint32_t>(2 * i);
        const auto b = static_cast<std::uint32_t>(2 * ((i + 1) % n));
        // Facing up: the winding follows which side "left" is for this direction.
        const glm::vec3 face =
            glm::cross(mesh.vertices[b].position - mesh.vertices[a].position,
                       mesh.vertices[a + 1].position - mesh.vertices[a].position);
        if (face.y >= 0.0f) {
            mesh.indices.insert(mesh.indices.end(), {a, b, a + 1, b, b + 1, a + 1});
        } else {
            mesh.indices.insert(mesh.indices.end(), {a, a + 1, b, b, a + 1, b + 1});
        }
    }
    if (closed && n >= 3) {
        std::vector<glm::vec3> loop;
        for (const glm::vec3& p : line) loop.push_back(p + glm::vec3(0.0f, kSurface, 0.0f));
        addInside(mesh, std::move(loop));
    }
    mesh.subMeshes = {{0, static_cast<std::uint32_t>(mesh.indices.size())}};

    addDashes(mesh, path, points.size(), closed, type);
    return mesh;
}

void RoadSurface::onCreate() {
    platform::GameObject& strip = engine().createObject("RoadSurface", &gameObject());
    auto& renderer = strip.addComponent<platform::MeshRenderer>();
    renderer.mesh = kMeshName;
    renderer.materials = {material(Fixed::Asphalt), material(Fixed::RoadPaint)};
    // Built at once, so the frame the scene appears in already shows the road.
    if (!road) road = gameObject().getComponent<platform::SplineRoad>();
    build();
}

void RoadSurface::onLateUpdate() {
    build();
}

void RoadSurface::build() {
    if (!road) return;
    if (built_ && road->points() == builtPoints_ && road->closed() == builtClosed_ &&
        road->type() == builtType_)
        return;
    built_ = true;
    builtPoints_ = road->points();
    builtClosed_ = road->closed();
    builtType_ = road->type();
    engine().service<platform::MeshLibrary>().add(
        kMeshName, roadModel(builtPoints_, builtClosed_, builtType_, road->resolution()));
}

}  // namespace carpool::look
