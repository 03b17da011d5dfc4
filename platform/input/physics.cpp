/*
 * Answers scene queries by walking the colliders the engine finds and testing them one by one, so
 * the cost grows with their number. The three queries share one filter, enabled and in the mask,
 * that runs before the shape test. The ray query has to visit all colliders to know the nearest,
 * while checkSphere stops at the first touch.
 */
#include "platform/input/physics.hpp"

#include "platform/core/engine.hpp"
#include "platform/input/collider.hpp"

namespace platform {

namespace {

// A layer outside 0 to 31 has no bit, so that collider matches no mask, not even kAllLayers.
bool takesPart(const Collider& c, unsigned mask) {
    return c.enabled() && (c.layerBit() & mask) != 0;
}

}  // namespace

std::optional<RaycastHit> raycast(const Engine& engine, const Ray& ray, float maxDistance,
                                  unsigned layerMask) {
    std::optional<RaycastHit> best;
    // findAll gives colliders on active objects, in creation order, so a tie keeps the
    // first created.
    for (Collider* c : engine.findAll<Collider>()) {
        if (!takesPart(*c, layerMask)) continue;
        std::optional<float> d = c->raycast(ray);
        // A hit at exactly maxDistance still counts.
        if (!d || *d > maxDistance) continue;
        if (!best || *d < best->distance) best = RaycastHit{c, *d, ray.point(*d)};
    }
    return best;
}

std::vector<Collider*> overlapSphere(const Engine& engine, glm::vec3 center, float radius,
                                     unsigned layerMask) {
    std::vector<Collider*> out;
    for (Collider* c : engine.findAll<Collider>()) {
        if (takesPart(*c, layerMask) && c->overlapsSphere(center, radius)) out.push_back(c);
    }
    return out;
}

bool checkSphere(const Engine& engine, glm::vec3 center, float radius, unsigned layerMask) {
    for (Collider* c : engine.findAll<Collider>()) {
        if (takesPart(*c, layerMask) && c->overlapsSphere(center, radius)) return true;
    }
    return false;
}

}  // namespace platform
