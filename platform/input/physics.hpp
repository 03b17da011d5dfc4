#pragma once
// Queries over the active colliders of the scene: the nearest one a ray hits, and every
// one that touches a sphere.

#include <limits>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/input/ray.hpp"

namespace platform {

class Collider;
class Engine;

constexpr unsigned kAllLayers = ~0u;

struct RaycastHit {
    Collider* collider = nullptr;
    float distance = 0.0f;
    glm::vec3 point{0.0f};
};

// The nearest hit within maxDistance among colliders whose layer is in the mask. Equal
// distances go to the collider created first.
std::optional<RaycastHit> raycast(const Engine& engine, const Ray& ray,
                                  float maxDistance = std::numeric_limits<float>::infinity(),
                                  unsigned layerMask = kAllLayers);

// Colliders in the mask that touch the sphere, in creation order.
std::vector<Collider*> overlapSphere(const Engine& engine, glm::vec3 center, float radius,
                                     unsigned layerMask = kAllLayers);
bool checkSphere(const Engine& engine, glm::vec3 center, float radius,
                 unsigned layerMask = kAllLayers);

}  // namespace platform
