#pragma once
// The engine: owns the scene's objects and runs the frame.
//
// One frame (step()), in this fixed order:
//  1. input: queued pointer events are applied, then the Input services run (taps go to
//     the UI first, then to 3D colliders);
//  2. onStart of components that became active and enabled since the last frame;
//  3. onUpdate of every active and enabled component, in creation order;
//  4. the Tweens services (tweens advance and run their callbacks);
//  5. delayed calls that are due (game time), then waiting routines that are due (real
//     time), each earliest first;
//  6. onLateUpdate, in creation order;
//  7. deferred destruction, then a background load that is due or a pending scene load,
//     then the Render services.
// Components that become active during steps 2 to 7 get their first onStart and onUpdate
// in the next frame; those added in step 1 (by a tap) start in step 2 of the same frame.
// Destroying an object takes effect in step 7: until then it exists and keeps running.
// Then the object and its children are torn down children first; from that moment the
// subtree is doomed: hooks cannot queue it again, move objects into or out of it, or
// create components on it (ones they add are never created), and objects they create
// under it go with it.
// An exception escaping a hook, a service or a listener of the engine's events is logged
// and the frame goes on.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/engine_service.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/input.hpp"
#include "platform/core/scene_loading.hpp"
#include "platform/core/time.hpp"

namespace platform {

// A template is a function that builds an object hierarchy under `parent` and returns
// its root.
using Template = std::function<GameObject&(Engine&, GameObject* parent)>;

class Engine {
  public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of this process, for code that has no object at hand (static game
    // operations). Set by the constructor, cleared by the destructor.
    static Engine* current();

    // --- frame ---
    // Runs one frame whose real duration is `realDeltaTime` seconds.
    void step(float realDeltaTime);
    const Time& time() const { return time_; }
    Time& time() { return time_; }
    Input& input() { return input_; }
    Screen& screen() { return screen_; }
    // Work still to come: queued pointer events, first frames, queued destruction, delayed
    // calls, routines, scene loads or a service's work.
    bool hasPendingWork() const;

    // --- objects ---
    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    // Builds a template under `parent` (creation hooks run once it is complete) and
    // places its root at a world position and rotation.
    GameObject& instantiate(const Template& tmpl, GameObject* parent, glm::vec3 worldPosition,
                            glm::quat worldRotation = glm::quat(1, 0, 0, 0));
    GameObject& instantiate(const Template& tmpl, GameObject* parent = nullptr);
    // Queues the object (with its children) or one component for destruction at the end
    // of the frame.
    void destroy(GameObject& object);
    void destroy(Component& component);
    // The object survives scene loads; it becomes a root if it was not one.
    void keepAlive(GameObject& object);

    std::size_t rootCount() const { return roots_.size(); }
    GameObject* root(std::size_t index) const { return roots_.at(index).get(); }
    // First active object with this name (searching roots depth first), or nullptr.
    GameObject* find(std::string_view name) const;
    // Every created, not destroyed component of a type, in creation order. The first call
    // for a type sorts the components out once; from then on the engine keeps that list
    // as components come and go, so asking every frame costs what the type holds.
    template <class T>
    std::vector<T*> findAll(bool includeHidden = false) const {
        std::vector<T*> out;
        for (const TypedMember& m : typedList(std::type_index(typeid(T)), &castTo<T>)) {
            const Component* c = m.component;
            if (c->destroyed_ || c->destroyQueued_) continue;
            if (!includeHidden && !c->gameObject().activeInHierarchy()) continue;
            out.push_back(static_cast<T*>(m.cast));
        }
        return out;
    }
    template <class T>
    T* findFirst(bool includeHidden = false) const {
        auto all = findAll<T>(includeHidden);
        return all.empty() ? nullptr : all.front();
    }

    // While a build scope lives, creation hooks wait; they run when the last one ends.
    class BuildScope {
      public:
        explicit BuildScope(Engine& engine);
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

      private:
        Engine& engine_;
    };

    // --- scenes ---
    void registerScene(int index, std::string name, SceneBuilder builder);
    bool hasScene(int index) const { return scenes_.count(index) != 0; }
    int activeSceneIndex() const { return activeScene_; }
    std::string activeSceneName() const;
    // Replaces the scene at the end of this frame. An unknown number logs an error and
    // the current scene stays.
    void loadScene(int index);
    // Starts a background load; nullptr (with an error line) for an unknown number.
    std::shared_ptr<AsyncSceneLoad> loadSceneAsync(int index);
    // Loads a scene now, outside the frame loop (start-up and tests). Called from inside a
    // hook or a build it waits for the end of the frame like loadScene, since the objects
    // being worked on would be freed under the caller.
    void loadSceneImmediately(int index);
    // Raised after a scene was built (its creation hooks have run), with its number.
    Event<int> sceneLoaded;

    // --- services ---
    template <class T>
    T& service() {
        const std::size_t id = serviceId<T>();
        if (EngineService* found = serviceById(id)) return static_cast<T&>(*found);
        // The constructor may ask for other services, which are made first.
        auto made = std::make_unique<T>(*this);
        T& ref = *made;
        services_.push_back(std::move(made));
        if (servicesById_.size() <= id) servicesById_.resize(id + 1, nullptr);
        servicesById_[id] = &ref;
        return ref;
    }
    template <class T>
    T* findService() const {
        return static_cast<T*>(serviceById(serviceId<T>()));
    }

    // Runs a hook with exceptions caught and logged against an object.
    template <class Call>
    static void guarded(const GameObject* object, std::string_view what, Call&& call) {
        HookScope scope;
        try {
            call();
        } catch (...) {
            logEscaped(object, what);
        }
    }

  private:
    friend class GameObject;
    friend class Component;

    // Counts the guarded hooks that are running: a scene cannot be swapped out from under
    // them.
    struct HookScope {
        HookScope() { ++hookDepth_; }
        ~HookScope() { --hookDepth_; }
        HookScope(const HookScope&) = delete;
        HookScope& operator=(const HookScope&) = delete;
    };
    static inline int hookDepth_ = 0;
    // Logs the exception being handled, against the object.
    static void logEscaped(const GameObject* object, std::string_view what);

    // A component of a typed list, with its pointer as that type (which need not be a
    // base of Component alone).
    struct TypedMember {
        Component* component;
        void* cast;
    };
    using TypedCast = void* (*)(Component*);
    struct TypedList {
        TypedCast cast;
        std::vector<TypedMember> members;  // created, not yet freed, in creation order
        std::size_t sorted = 0;            // the first components_ sorted into members
    };
    template <class T>
    static void* castTo(Component* c) {
        return componentCast<T>(c);
    }
    // The list of a type, brought up to date with the components created since the last
    // call.
    const std::vector<TypedMember>& typedList(std::type_index type, TypedCast cast) const;

    struct DelayedCall {
        Lifetime owner;
        Component* component;
        std::string name;
        double due;
        std::uint64_t seq;
        std::function<void()> action;
        bool cancelled = false;
    };
    struct Routine {
        Lifetime owner;
        Component* component;
        RoutineId id;
        double due;  // real time
        std::function<void()> then;
        bool stopped = false;
    };

    void registerComponent(Component& component);
    void createComponent(Component& component);
    void onHierarchyActivated(GameObject& object);
    void onHierarchyDeactivated(GameObject& object);
    void enableComponent(Component& component);
    void disableComponent(Component& component);
    void markDying(GameObject& object);
    void teardown(GameObject& object);
    void teardownComponent(Component& component);
    void flushDestruction();
    // True for a registered scene; logs the error line otherwise.
    bool knownScene(int index) const;
    void performSceneLoad(int index);
    void runDue();
    void runServices(FramePhase phase);
    void runStarts();
    template <int Hook>
    void runUpdates();
    static bool listed(const Component& c, int hook) {
        return (c.hookState_[hook] & Component::kListed) != 0;
    }
    void compactComponents();
    // The per-frame lists (see runners_) learn of a component that may run its hooks now:
    // it started, or it (or its object, or a parent) became active or enabled.
    void noteMayRun(Component& component);
    void noteSubtreeShown(GameObject& object);
    // Sorts the components noted since into the list (one entry per component; entries
    // dropped by the frame loop go).
    void mergeRunners(int hook);

    void addDelayedCall(Component& owner, std::string name, float delay,
                        std::function<void()> action);
    void cancelDelayedCalls(const Component& owner, std::string_view name, bool all);
    bool hasDelayedCall(const Component& owner, std::string_view name) const;
    RoutineId addRoutine(Component& owner, float delay, std::function<void()> then);
    void stopRoutines(const Component& owner, RoutineId id, bool all);

    Time time_;
    Input input_;
    Screen screen_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Component*> components_;  // created ones, in creation order
    // findAll's lists by type; each follows components_ as far as it was asked.
    mutable std::map<std::type_index, TypedList> typed_;
    // Per hook (kUpdateHook, kLateUpdateHook): the started components that may run it, in
    // creation order, so that a frame touches live work only. Every component that is
    // started, not destroyed, enabled, active in the hierarchy and whose hook was not found
    // to be the empty base one is listed (or noted in runnersAdded_); others may be listed
    // too until the frame loop meets them and drops them. Each change that can make a
    // component run again notes it (noteMayRun), so a dropped one comes back in time.
    static constexpr int kUpdateHook = 0;
    static constexpr int kLateUpdateHook = 1;
    std::vector<Component*> runners_[2];
    std::vector<Component*> runnersAdded_[2];
    std::vector<Component*> pendingStart_;
    std::vector<GameObject*> destroyObjects_;
    std::vector<Component*> destroyComponents_;
    bool componentsDirty_ = false;
    unsigned long long nextOrder_ = 0;
    int buildDepth_ = 0;
    bool closing_ = false;  // in the destructor
    std::vector<GameObject*> pendingCreation_;

    std::vector<std::shared_ptr<DelayedCall>> delayedCalls_;
    std::vector<std::shared_ptr<Routine>> routines_;
    // The batch being run, so a callback can still cancel one that is due with it.
    std::vector<std::shared_ptr<DelayedCall>> dueCalls_;
    std::vector<std::shared_ptr<Routine>> dueRoutines_;
    std::uint64_t nextSeq_ = 0;
    RoutineId nextRoutine_ = 0;

    struct SceneEntry {
        std::string name;
        SceneBuilder builder;
    };
    std::map<int, SceneEntry> scenes_;
    int activeScene_ = -1;
    int pendingScene_ = -1;
    std::vector<std::shared_ptr<AsyncSceneLoad>> asyncLoads_;

    std::vector<std::unique_ptr<EngineService>> services_;
    // Services by a number each service type draws the first time it is asked for (the
    // game asks for some every frame; a number is a plain index where a type was a map
    // look-up). The program is linked whole, so a type has one number.
    std::vector<EngineService*> servicesById_;
    static inline std::size_t nextServiceId_ = 0;
    template <class T>
    static std::size_t serviceId() {
        static const std::size_t id = nextServiceId_++;
        return id;
    }
    EngineService* serviceById(std::size_t id) const {
        return id < servicesById_.size() ? servicesById_[id] : nullptr;
    }
};

}  // namespace platform
