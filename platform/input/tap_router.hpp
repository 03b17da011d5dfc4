#pragma once
// Delivers taps on 3D objects. In the frame's input step, a pointer press is cast from
// the main camera into the scene; the nearest collider hit names the pressed object. The
// release is cast the same way, and when it lands on the same object a tap is delivered.
// The receiver is the first TapHandler found on the collider's object or, failing that,
// on its parents.
//
// The UI goes first: when `uiConsumes` says a pointer event belongs to the UI, the 3D
// scene does not see it (a press taken by the UI starts no 3D press at all).

#include <functional>

#include <glm/vec2.hpp>

#include "platform/core/engine_service.hpp"
#include "platform/core/event.hpp"
#include "platform/core/input.hpp"
#include "platform/core/lifetime.hpp"

namespace platform {

class Collider;
class Engine;
class GameObject;

// Implemented by components that react to taps on their object (or on a child's
// collider). A component derives from both Component and TapHandler.
class TapHandler {
  public:
    virtual ~TapHandler() = default;
    // The pointer went down on the object.
    virtual void onPointerDown() {}
    // The pointer that went down on the object came up, wherever it is.
    virtual void onPointerUp() {}
    // The pointer went down and came up on the same object.
    virtual void onTap() {}
};

class TapRouter : public EngineService {
  public:
    explicit TapRouter(Engine& engine);
    ~TapRouter() override;

    void onFramePhase(FramePhase phase) override;

    // The UI's claim on a pointer event; null means the UI takes nothing.
    std::function<bool(const PointerEvent&)> uiConsumes;
    // Colliders the router looks at.
    unsigned layerMask = ~0u;

    // The object that a screen point picks through the main camera, or null.
    GameObject* pick(glm::vec2 screenPoint) const;

  private:
    void handle(const PointerEvent& event);

    Engine& engine_;
    ListenerId listener_ = 0;
    GameObject* pressed_ = nullptr;
    Lifetime pressedLifetime_;
};

// The TapHandler on the object or the nearest of its parents that has one, or null.
TapHandler* findTapHandler(GameObject& object);

}  // namespace platform
