#include "platform/render/data/camera.hpp"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/transform.hpp"

namespace platform {

float Camera::aspect(const Screen& screen) {
    return screen.height > 0 ? static_cast<float>(screen.width) / static_cast<float>(screen.height)
                             : 1.0f;
}

glm::mat4 Camera::viewMatrix() const {
    // The scene looks along +z with +x to the right; view space looks along -z. The
    // mirror on z keeps the object's +x on the screen's right.
    const Transform& t = transform();
    const glm::mat4 pose =
        glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(pose);
}

glm::mat4 Camera::projectionMatrix(float aspectRatio) const {
    if (orthographic) {
        const float h = orthographicSize;
        const float w = h * aspectRatio;
        return glm::ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return glm::perspective(glm::radians(fieldOfView), aspectRatio, nearClipPlane, farClipPlane);
}

Ray Camera::screenPointToRay(glm::vec2 screenPoint, const Screen& screen) const {
    const float w = static_cast<float>(std::max(1, screen.width));
    const float h = static_cast<float>(std::max(1, screen.height));
    const glm::vec2 ndc(2.0f * screenPoint.x / w - 1.0f, 1.0f - 2.0f * screenPoint.y / h);
    const glm::mat4 inv = glm::inverse(projectionMatrix(aspect(screen)) * viewMatrix());
    glm::vec4 nearPoint = inv * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 farPoint = inv * glm::vec4(ndc, 1.0f, 1.0f);
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    Ray ray;
    ray.direction = glm::normalize(glm::vec3(farPoint - nearPoint));
    // From the camera's own position for a perspective view, so that objects between the
    // camera and the near plane are still picked; from the near plane for orthographic.
    ray.origin = orthographic ? glm::vec3(nearPoint) : transform().position();
    return ray;
}

glm::vec3 Camera::worldToScreenPoint(glm::vec3 world, const Screen& screen) const {
    return screenProjection(screen)(world);
}

ScreenProjection Camera::screenProjection(const Screen& screen) const {
    return {viewMatrix(), projectionMatrix(aspect(screen)), static_cast<float>(screen.width),
            static_cast<float>(screen.height)};
}

glm::vec3 ScreenProjection::operator()(glm::vec3 world) const {
    const glm::vec4 inView = view * glm::vec4(world, 1.0f);
    glm::vec4 clip = projection * inView;
    if (clip.w != 0.0f) clip /= clip.w;
    return {(clip.x + 1.0f) * 0.5f * width, (1.0f - clip.y) * 0.5f * height, -inView.z};
}

Camera* Camera::main(const Engine& engine) {
    Camera* best = nullptr;
    for (Camera* c : engine.findAll<Camera>()) {
        if (!c->enabled()) continue;
        if (!best || c->depth > best->depth) best = c;
    }
    return best;
}

}  // namespace platform
