#include "platform/input/collider.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/game_object.hpp"
#include "platform/core/transform.hpp"

namespace platform {

namespace {

// Ray against a sphere; distance of the first point, 0 from inside.
std::optional<float> raySphere(const Ray& ray, glm::vec3 center, float radius) {
    const glm::vec3 oc = ray.origin - center;
    const float c = glm::dot(oc, oc) - radius * radius;
    if (c <= 0.0f) return 0.0f;
    const float b = glm::dot(oc, ray.direction);
    if (b > 0.0f) return std::nullopt;
    const float disc = b * b - c;
    if (disc < 0.0f) return std::nullopt;
    return -b - std::sqrt(disc);
}

}  // namespace

std::optional<float> BoxCollider::raycast(const Ray& ray) const {
    // In the box's local space the box is axis-aligned; the slab test's parameter is the
    // same along the mapped ray, so distances stay world distances as long as the ray's
    // direction is mapped without normalising.
    const glm::mat4 toLocal = transform().worldToLocal();
    const glm::vec3 o = glm::vec3(toLocal * glm::vec4(ray.origin, 1.0f));
    const glm::vec3 d = glm::vec3(toLocal * glm::vec4(ray.direction, 0.0f));
    const glm::vec3 half = glm::abs(size) * 0.5f;
    const glm::vec3 lo = center - half;
    const glm::vec3 hi = center + half;
    float tMin = 0.0f;
    float tMax = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(d[axis]) < 1e-12f) {
            if (o[axis] < lo[axis] || o[axis] > hi[axis]) return std::nullopt;
            continue;
        }
        float t1 = (lo[axis] - o[axis]) / d[axis];
        float t2 = (hi[axis] - o[axis]) / d[axis];
        if (t1 > t2) std::swap(t1, t2);
        tMin = std::max(tMin, t1);
        tMax = std::min(tMax, t2);
        if (tMin > tMax) return std::nullopt;
    }
    return tMin;
}

bool BoxCollider::overlapsSphere(glm::vec3 worldCenter, float radius) const {
    // The nearest point of the box to the sphere's centre, found in local space and
    // measured in world space (correct under any scale and rotation).
    const Transform& t = transform();
    const glm::vec3 local = t.inverseTransformPoint(worldCenter);
    const glm::vec3 half = glm::abs(size) * 0.5f;
    const glm::vec3 nearest = glm::clamp(local, center - half, center + half);
    const glm::vec3 nearestWorld = t.transformPoint(nearest);
    const glm::vec3 delta = nearestWorld - worldCenter;
    return glm::dot(delta, delta) <= radius * radius;
}

glm::vec3 SphereCollider::worldCenter() const {
    return transform().transformPoint(center);
}

float SphereCollider::worldRadius() const {
    const glm::vec3 s = glm::abs(transform().lossyScale());
    return radius * std::max({s.x, s.y, s.z});
}

std::optional<float> SphereCollider::raycast(const Ray& ray) const {
    return raySphere(ray, worldCenter(), worldRadius());
}

bool SphereCollider::overlapsSphere(glm::vec3 c, float r) const {
    const float reach = worldRadius() + r;
    const glm::vec3 delta = worldCenter() - c;
    return glm::dot(delta, delta) <= reach * reach;
}

}  // namespace platform
