#pragma once
// Base class of everything attached to a scene object.
//
// Lifecycle, as the engine calls it (all on the game thread):
//  - onCreate: once, when the component is first part of an active hierarchy. A component
//    added to an active object at run time is created at once, inside addComponent. While
//    a scene or template is being built, creation waits until the build is complete, so
//    authored fields are set first; then objects are created depth first, parents before
//    children, components in the order they were added.
//  - onEnable: right after onCreate when enabled, and whenever the component becomes
//    active and enabled again (its flag, its object's or a parent's active flag).
//  - onStart: once, before the component's first onUpdate, in step 2 of the first frame
//    that reaches step 2 after it became active and enabled (so the next frame, unless
//    it was added in the input step), in creation order. A component that is disabled
//    again before then waits until it is enabled again.
//  - onUpdate: every frame while active and enabled, in creation order.
//  - onLateUpdate: every frame after all per-frame work (tweens, delayed calls), in
//    creation order.
//  - onDisable: when it stops being active and enabled, and right before onDestroy.
//  - onDestroy: once, at the end of the frame in which its object (or it) was destroyed,
//    if it was ever created; a component destroyed before its creation ran is never
//    created. Children are destroyed before their parent, an object's components in the
//    order they were added.
// An exception escaping a hook is logged with the object's name; the frame goes on.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/lifetime.hpp"

namespace platform {

class GameObject;
class Transform;
class Engine;

using RoutineId = unsigned long long;

class Component {
  public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *object_; }
    Transform& transform() const;
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool isCreated() const { return created_; }
    bool isDestroyed() const { return destroyed_; }

    // Expires when this component is destroyed.
    Lifetime lifetime() const { return token_.lifetime(); }

    // Delayed call by name, in game time: `action` runs once, `delay` seconds from now,
    // unless cancelled or this component is destroyed first.
    void invoke(std::string name, float delay, std::function<void()> action);
    void cancelInvoke(std::string_view name);
    void cancelInvoke();  // all of this component's delayed calls
    bool isInvoking(std::string_view name) const;

    // Waiting routine in real time: `then` runs once after `delay` seconds. It is stopped
    // when this component's object is hidden or destroyed. Starting one on a hidden object
    // logs a warning and returns 0.
    RoutineId startRoutine(float delay, std::function<void()> then);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();

    // Registers this component in a static singleton slot, and clears the slot when the
    // component is destroyed while the slot still points to it.
    template <class T>
    void registerSingleton(T*& slot) {
        slot = static_cast<T*>(this);
        T** where = &slot;
        T* self = static_cast<T*>(this);
        singletonClears_.push_back([where, self] {
            if (*where == self) *where = nullptr;
        });
    }

  protected:
    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onStart() {}
    // The base per-frame hooks do nothing. The first call marks the component, so the frame
    // loop stops visiting it; a class that overrides the hook never gets here.
    virtual void onUpdate() { hookState_[0] |= kBaseHook; }
    virtual void onLateUpdate() { hookState_[1] |= kBaseHook; }
    virtual void onDisable() {}
    virtual void onDestroy() {}

    // For a component whose per-frame work waits on a change from outside: from the next
    // visit of the frame loop on, onUpdate (onLateUpdate) is not called until it is
    // resumed. Resumed before this frame's updates (late updates) reach it, it runs in
    // them.
    void pauseUpdate() { hookState_[0] |= kBaseHook; }
    void resumeUpdate() { resumeHook(0); }
    void pauseLateUpdate() { hookState_[1] |= kBaseHook; }
    void resumeLateUpdate() { resumeHook(1); }

  private:
    friend class GameObject;
    friend class Engine;

    void resumeHook(int hook);

    GameObject* object_ = nullptr;
    LifetimeToken token_;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool notifiedEnabled_ = false;  // onEnable ran without a matching onDisable
    bool destroyed_ = false;
    bool destroyQueued_ = false;
    // Per hook (Engine::kUpdateHook, kLateUpdateHook), all the frame loop asks of a
    // component in one byte: kListed while it is in the engine's list of components that
    // may run the hook, and one bit per reason it may not run it now. Exactly kListed:
    // the loop runs it. The reasons mirror enabled_, destroyed_ and the object's
    // activeInHierarchy() and are set wherever those change.
    static constexpr std::uint8_t kListed = 1;
    static constexpr std::uint8_t kBaseHook = 2;  // the empty base hook ran, or paused
    static constexpr std::uint8_t kDisabled = 4;
    static constexpr std::uint8_t kDestroyed = 8;
    static constexpr std::uint8_t kHidden = 16;
    void setHookBlock(std::uint8_t reason, bool on) {
        for (std::uint8_t& state : hookState_) {
            state = on ? static_cast<std::uint8_t>(state | reason)
                       : static_cast<std::uint8_t>(state & ~reason);
        }
    }
    std::uint8_t hookState_[2] = {0, 0};
    unsigned long long order_ = 0;  // creation order
    std::vector<std::function<void()>> singletonClears_;
};

}  // namespace platform
