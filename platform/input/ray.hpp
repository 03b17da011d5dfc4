#pragma once
// A half-line in world space, for picking objects under the pointer.

#include <glm/glm.hpp>

namespace platform {

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length

    glm::vec3 point(float distance) const { return origin + direction * distance; }
};

}  // namespace platform
