#pragma once
// Delivers taps on 3D objects. In the frame's input step, a pointer press is cast from
// the main camera into the scene; the nearest collider hit names the pressed object, or
// the picker does where one is set. The release is picked the same way, and when it lands
// on the same object a tap is delivered.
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

    // The object that a screen point picks: the picker's choice when one is set, else
    // the nearest collider under the point through the main camera, or null.
    GameObject* pick(glm::vec2 screenPoint) const;
    // The nearest collider's object under a screen point through the main camera, or null.
    GameObject* pickUnder(glm::vec2 screenPoint) const;
    // Chooses what a screen point picks instead of the collider under it (a game that
    // forgives a finger's aim). Whoever sets it clears it before what it captures goes.
    std::function<GameObject*(glm::vec2 screenPoint)> picker;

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
