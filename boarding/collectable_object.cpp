#include "boarding/collectable_object.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/transform.hpp"

namespace carpool {

void CollectableObject::Rotate(bool r, glm::vec3 dir) {
    rotate = r;
    rotateDir = dir;
    if (r) resumeUpdate();
}

void CollectableObject::onUpdate() {
    // Facing no point, the update has nothing to do until Rotate asks for one.
    if (!rotate) {
        pauseUpdate();
        return;
    }
    Rotate();
}

// Called by the update only while `rotate` is set.
void CollectableObject::Rotate() {
    const glm::vec3 here = transform().position();
    // Upright: only the heading follows the point.
    const glm::vec3 along(rotateDir.x - here.x, 0.0f, rotateDir.z - here.z);
    if (glm::dot(along, along) < 1e-12f) return;
    transform().setRotation(platform::Transform::lookRotation(along));
}

}  // namespace carpool
