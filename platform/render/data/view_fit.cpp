#include "platform/render/data/view_fit.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {
namespace {

// Along one screen axis: a point at `side` across and `depth` along the view lies
// between the slopes low and high seen from a camera at (c, d) when
// low ≤ (side − c) ÷ (depth − d) ≤ high. Each point bounds c − high·d from below and
// c − low·d from above; the nearest d meets both bounds at once.
struct AxisFit {
    float low, high;
    float above = -std::numeric_limits<float>::infinity();  // max of side − high·depth
    float below = std::numeric_limits<float>::infinity();   // min of side − low·depth

    void add(float side, float depth) {
        above = std::max(above, side - high * depth);
        below = std::min(below, side - low * depth);
    }
    // The largest depth of the camera that sees every point.
    float depth() const { return (below - above) / (high - low); }
    // Across, at that depth or any smaller one: the middle of what is allowed.
    float side(float d) const { return 0.5f * ((above + high * d) + (below + low * d)); }
};

}  // namespace

glm::vec3 fitView(std::span<const glm::vec3> points, glm::quat rotation, float verticalFov,
                  float aspect, ScreenRegion region) {
    if (points.empty()) return glm::vec3(0.0f);
    const glm::vec3 right = rotation * glm::vec3(1, 0, 0);
    const glm::vec3 up = rotation * glm::vec3(0, 1, 0);
    const glm::vec3 forward = rotation * glm::vec3(0, 0, 1);
    const float tanY = std::tan(glm::radians(verticalFov) * 0.5f);
    const float tanX = tanY * aspect;
    AxisFit across{region.min.x * tanX, region.max.x * tanX};
    AxisFit upward{region.min.y * tanY, region.max.y * tanY};
    for (const glm::vec3& p : points) {
        const float depth = glm::dot(p, forward);
        across.add(glm::dot(p, right), depth);
        upward.add(glm::dot(p, up), depth);
    }
    const float depth = std::min(across.depth(), upward.depth());
    return right * across.side(depth) + up * upward.side(depth) + forward * depth;
}

}  // namespace platform
