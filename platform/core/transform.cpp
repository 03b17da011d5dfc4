/*
 * Converts between an object's local placement and world space through its chain of parents. World
 * matrix, inverse and world rotation are computed on demand and kept, with a bit in kept_ marking
 * each one as valid. A change has to clear those bits here and in the whole subtree, because each
 * child's values are built on its parent's.
 */
#include "platform/core/transform.hpp"

#include <cmath>
#include <cstddef>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/game_object.hpp"

namespace platform {

Transform* Transform::parent() const {
    GameObject* p = owner_.parent();
    return p ? &p->transform : nullptr;
}

glm::mat4 Transform::localMatrix() const {
    // Points are scaled first, then rotated, then moved, as the rightmost factor acts first.
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_);
    m *= glm::mat4_cast(localRotation_);
    return glm::scale(m, localScale_);
}

glm::mat4 Transform::localToWorld() const {
    if (!(kept_ & kMatrix)) {
        const Transform* p = parent();
        toWorld_ = p ? p->localToWorld() * localMatrix() : localMatrix();
        kept_ |= kMatrix;
    }
    return toWorld_;
}

glm::mat4 Transform::worldToLocal() const {
    if (!(kept_ & kInverse)) {
        toLocal_ = glm::inverse(localToWorld());
        kept_ |= kInverse;
    }
    return toLocal_;
}

void Transform::forgetBelow() {
    // Drops all three kept values at once, then has every child do its own part through moved().
    kept_ = 0;
    for (std::size_t i = 0; i < owner_.childCount(); ++i) owner_.child(i)->transform.moved();
}

glm::vec3 Transform::position() const {
    Transform* p = parent();
    return p ? p->transformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(glm::vec3 world) {
    Transform* p = parent();
    localPosition_ = p ? p->inverseTransformPoint(world) : world;
    moved();
}

glm::quat Transform::rotation() const {
    if (!(kept_ & kRotation)) {
        const Transform* p = parent();
        worldRotation_ = p ? p->rotation() * localRotation_ : localRotation_;
        kept_ |= kRotation;
    }
    return worldRotation_;
}

void Transform::setRotation(glm::quat world) {
    Transform* p = parent();
    // World rotation is parent times local, so the parent's inverse goes on the left; normalizing
    // keeps rounding errors from building up.
    localRotation_ = glm::normalize(p ? glm::inverse(p->rotation()) * world : world);
    moved();
}

glm::vec3 Transform::lossyScale() const {
    glm::vec3 s = localScale_;
    // Multiplies axis by axis and ignores rotations, so under a rotated parent with uneven scale
    // the result is only approximate.
    for (Transform* p = parent(); p; p = p->parent()) s *= p->localScale_;
    return s;
}

glm::vec3 Transform::transformPoint(glm::vec3 local) const {
    return glm::vec3(localToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::inverseTransformPoint(glm::vec3 world) const {
    return glm::vec3(worldToLocal() * glm::vec4(world, 1.0f));
}

void Transform::lookAt(glm::vec3 worldTarget, glm::vec3 worldUp) {
    glm::vec3 dir = worldTarget - position();
    // A target at the object's own position gives no direction, so the rotation stays as it is.
    if (glm::dot(dir, dir) < 1e-12f) return;
    setRotation(lookRotation(dir, worldUp));
}

glm::quat Transform::lookRotation(glm::vec3 forward, glm::vec3 up) {
    float len = glm::length(forward);
    if (len < 1e-6f) return glm::quat(1, 0, 0, 0);
    glm::vec3 z = forward / len;
    glm::vec3 x = glm::cross(up, z);
    if (glm::dot(x, x) < 1e-10f) {
        // Looking straight along `up`: any right axis will do; keep it stable.
        x = glm::cross(std::abs(z.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0), z);
    }
    x = glm::normalize(x);
    // Completes a right-handed basis: forward (0,0,1) with up (0,1,0) gives x (1,0,0) and y
    // (0,1,0), the identity rotation.
    glm::vec3 y = glm::cross(z, x);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

glm::quat Transform::fromEuler(glm::vec3 degrees) {
    glm::vec3 r = glm::radians(degrees);
    glm::quat yaw = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    glm::quat pitch = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    glm::quat roll = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    // Roll acts first, then pitch, then yaw; toEuler depends on this order.
    return glm::normalize(yaw * pitch * roll);
}

glm::vec3 Transform::toEuler(glm::quat q) {
    // Inverse of fromEuler for the yaw * pitch * roll order.
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m[col][row]; forward = m[2], up = m[1], right = m[0].
    float sinPitch = -m[2][1];
    // Rounding can push the value just past 1, where asin would return NaN.
    sinPitch = std::fmax(-1.0f, std::fmin(1.0f, sinPitch));
    float pitch = std::asin(sinPitch);
    float yaw, roll;
    if (std::abs(sinPitch) < 0.9999f) {
        yaw = std::atan2(m[2][0], m[2][2]);
        roll = std::atan2(m[0][1], m[1][1]);
    } else {
        // Near straight up or down, yaw and roll turn about the same axis, so roll is set to 0 and
        // yaw takes the whole turn.
        yaw = std::atan2(-m[0][2], m[0][0]);
        roll = 0.0f;
    }
    auto wrap = [](float radians) {
        float d = glm::degrees(radians);
        d = std::fmod(d, 360.0f);
        // Brings negative angles into range, so -90 becomes 270; values a hair below 360 then snap
        // to 0.
        if (d < 0) d += 360.0f;
        if (d >= 360.0f - 1e-4f) d = 0.0f;
        return d;
    };
    return {wrap(pitch), wrap(yaw), wrap(roll)};
}

}  // namespace platform
