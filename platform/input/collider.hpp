#pragma once
// Shapes that taps and overlap queries hit. A collider is a box or a sphere in its
// object's local space (so it moves, turns and scales with the object); only colliders
// that are enabled on an active object take part. `layer` (0 to 31) lets a query pick
// the colliders it looks at by a bit mask.

#include <optional>

#include <glm/glm.hpp>

#include "platform/core/component.hpp"
#include "platform/input/ray.hpp"

namespace platform {

class Collider : public Component {
  public:
    int layer = 0;

    unsigned layerBit() const { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }
    // World distance along the ray to the first point of the shape, if it is hit; a ray
    // that starts inside the shape hits at distance 0.
    virtual std::optional<float> raycast(const Ray& ray) const = 0;
    // The shape and a world-space sphere touch or overlap.
    virtual bool overlapsSphere(glm::vec3 worldCenter, float radius) const = 0;
};

// An oriented box: `center` and `size` in local space.
class BoxCollider : public Collider {
  public:
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};

    std::optional<float> raycast(const Ray& ray) const override;
    bool overlapsSphere(glm::vec3 worldCenter, float radius) const override;
};

// A sphere: `center` in local space; the world radius is `radius` times the largest
// component of the object's world scale.
class SphereCollider : public Collider {
  public:
    glm::vec3 center{0.0f};
    float radius = 0.5f;

    glm::vec3 worldCenter() const;
    float worldRadius() const;
    std::optional<float> raycast(const Ray& ray) const override;
    bool overlapsSphere(glm::vec3 worldCenter, float radius) const override;
};

}  // namespace platform
