#pragma once
// The camera the scene is seen through: a perspective view from its object's position
// along its forward axis (+z), with the aspect ratio taken from the screen. It turns
// screen points into world rays for picking.

#include <glm/glm.hpp>

#include "platform/core/component.hpp"
#include "platform/core/input.hpp"
#include "platform/input/ray.hpp"

namespace platform {

class Engine;

// World points to screen points for one camera pose and screen: the matrices made once
// for many points (a finger's touch measures every car's corners).
struct ScreenProjection {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    float width = 0.0f;
    float height = 0.0f;
    // As Camera::worldToScreenPoint.
    glm::vec3 operator()(glm::vec3 world) const;
};

class Camera : public Component {
  public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    // Orthographic view: `orthographicSize` is half the view's height in world units.
    bool orthographic = false;
    float orthographicSize = 5.0f;
    // Among several cameras the one with the highest depth draws last and is "main".
    float depth = 0.0f;
    // What the screen shows where nothing is drawn.
    glm::vec4 backgroundColor{0.55f, 0.75f, 0.9f, 1.0f};

    static float aspect(const Screen& screen);
    // World to view: +z of the object is the viewing direction.
    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix(float aspect) const;
    // The ray from the camera through a screen point (pixels, origin top-left).
    Ray screenPointToRay(glm::vec2 screenPoint, const Screen& screen) const;
    // The screen point (pixels, origin top-left) of a world point; z is the distance in
    // front of the camera (negative behind it).
    glm::vec3 worldToScreenPoint(glm::vec3 world, const Screen& screen) const;
    // The same for many points while the camera and the screen stay as they are.
    ScreenProjection screenProjection(const Screen& screen) const;

    // The active, enabled camera with the highest depth (the first created on a tie).
    static Camera* main(const Engine& engine);
};

}  // namespace platform
