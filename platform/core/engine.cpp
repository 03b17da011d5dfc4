#include "platform/core/engine.hpp"

#include <algorithm>
#include <exception>

#include "platform/core/log.hpp"

namespace platform {
namespace {
Engine* currentEngine = nullptr;
// Times within this margin of a due time count as reached, so a delay that is a whole
// number of fixed steps fires on the step that reaches it despite rounding.
constexpr double kDueEpsilon = 1e-6;
// Background loads advance this much each frame until they reach 0.9.
constexpr float kAsyncProgressPerFrame = 0.3f;
}  // namespace

Engine::Engine() {
    currentEngine = this;
}

Engine::~Engine() {
    // Tear the scene down while services (which hooks may call) still exist. Every root is
    // doomed first, so what the hooks create or move meanwhile is never created and goes
    // with the rest; roots they add are visited by the index loop.
    closing_ = true;
    for (auto& root : roots_) markDying(*root);
    for (std::size_t i = 0; i < roots_.size(); ++i) teardown(*roots_[i]);
    roots_.clear();
    components_.clear();
    typed_.clear();
    for (int hook : {kUpdateHook, kLateUpdateHook}) {
        runners_[hook].clear();
        runnersAdded_[hook].clear();
    }
    // Newest first, and no longer to be found while they go.
    servicesById_.clear();
    while (!services_.empty()) services_.pop_back();
    if (currentEngine == this) currentEngine = nullptr;
}

Engine* Engine::current() {
    return currentEngine;
}

void Engine::logEscaped(const GameObject* object, std::string_view what) {
    const std::string where = "exception in " + std::string(what) + " of " +
                              (object ? object->path() : std::string("<engine>"));
    try {
        throw;
    } catch (const std::exception& e) {
        log::error(where + ": " + e.what());
    } catch (...) {
        log::error(where);
    }
}

// ---------------------------------------------------------------- objects

GameObject& Engine::createObject(std::string name, GameObject* parent) {
    auto owned = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& ref = *owned;
    ref.parent_ = parent;
    ref.activeInHierarchy_ = !parent || parent->activeInHierarchy_;
    // Made by a hook while its parent (or the engine) is torn down: it goes with them.
    if (closing_ || (parent && parent->dying_)) ref.dying_ = ref.destroyQueued_ = true;
    if (parent) {
        auto& children = parent->children_;
        if (children.capacity() == 0) children.reserve(GameObject::kFirstCapacity);
        children.push_back(std::move(owned));
    } else {
        roots_.push_back(std::move(owned));
    }
    return ref;
}

Engine::BuildScope::BuildScope(Engine& engine) : engine_(engine) {
    ++engine_.buildDepth_;
}

Engine::BuildScope::~BuildScope() {
    if (--engine_.buildDepth_ > 0) return;
    // Creation (or enabling, for objects shown during the build) runs object by object; a
    // hook may build more (nested scopes flush here).
    auto pending = std::move(engine_.pendingCreation_);
    engine_.pendingCreation_.clear();
    // Start from the topmost pending object of each subtree so parents come first. The
    // marks are cleared before any hook runs (a hook may build more).
    for (GameObject* object : pending) object->buildMark_ = GameObject::kBuildPending;
    std::vector<GameObject*> tops;
    for (GameObject* object : pending) {
        GameObject* top = object;
        for (GameObject* p = object->parent(); p; p = p->parent()) {
            if (p->buildMark_ != GameObject::kBuildNone) top = p;
        }
        if (top->buildMark_ != GameObject::kBuildTop) {
            top->buildMark_ = GameObject::kBuildTop;
            tops.push_back(top);
        }
    }
    for (GameObject* object : pending) object->buildMark_ = GameObject::kBuildNone;
    // No hook ran since the list was taken: it is still empty and gets its room back.
    pending.clear();
    engine_.pendingCreation_.swap(pending);
    for (GameObject* object : tops) engine_.onHierarchyActivated(*object);
}

GameObject& Engine::instantiate(const Template& tmpl, GameObject* parent) {
    BuildScope scope(*this);
    return tmpl(*this, parent);
}

GameObject& Engine::instantiate(const Template& tmpl, GameObject* parent, glm::vec3 worldPosition,
                                glm::quat worldRotation) {
    BuildScope scope(*this);
    GameObject& root = tmpl(*this, parent);
    root.transform.setPosition(worldPosition);
    root.transform.setRotation(worldRotation);
    return root;
}

void Engine::registerComponent(Component& component) {
    GameObject& object = component.gameObject();
    if (object.dying_) {
        // Added by a hook during its object's teardown: never created, gone with it.
        component.destroyed_ = component.destroyQueued_ = true;
        component.setHookBlock(Component::kDestroyed, true);
        component.token_.expire();
        return;
    }
    if (buildDepth_ > 0) {
        // Repeats are harmless (the flush skips what is done); this keeps the list short.
        if (pendingCreation_.empty() || pendingCreation_.back() != &object) {
            pendingCreation_.push_back(&object);
        }
        return;
    }
    if (object.activeInHierarchy()) createComponent(component);
}

// A component destroyed before it was created is never created, nor is one on an object
// that is being torn down (a hook there may show a hidden part of it).
void Engine::createComponent(Component& c) {
    if (c.created_ || c.destroyQueued_ || c.object_->dying_) return;
    c.created_ = true;
    c.order_ = ++nextOrder_;
    components_.push_back(&c);
    guarded(&c.gameObject(), "creation", [&] { c.onCreate(); });
    if (c.enabled_ && !c.destroyed_ && c.gameObject().activeInHierarchy()) enableComponent(c);
}

void Engine::enableComponent(Component& c) {
    if (c.notifiedEnabled_ || !c.created_ || c.destroyed_) return;
    c.notifiedEnabled_ = true;
    if (!c.started_) pendingStart_.push_back(&c);
    guarded(&c.gameObject(), "enable", [&] { c.onEnable(); });
}

void Engine::disableComponent(Component& c) {
    if (!c.notifiedEnabled_) return;
    c.notifiedEnabled_ = false;
    guarded(&c.gameObject(), "disable", [&] { c.onDisable(); });
}

// Creates the not yet created components of an active subtree and enables the others,
// depth first, parents before children. Index loops: hooks may add components or
// children while we walk.
void Engine::onHierarchyActivated(GameObject& object) {
    if (buildDepth_ > 0) {
        pendingCreation_.push_back(&object);
        return;
    }
    if (!object.activeInHierarchy()) return;
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (!c.created_) {
            createComponent(c);
        } else if (c.enabled_) {
            enableComponent(c);
        }
    }
    for (std::size_t i = 0; i < object.children_.size(); ++i) {
        GameObject& child = *object.children_[i];
        if (child.activeSelf_) onHierarchyActivated(child);
    }
}

void Engine::onHierarchyDeactivated(GameObject& object) {
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        disableComponent(c);
        stopRoutines(c, 0, true);
    }
    // Hidden children too: a disable hook above may have hidden one while the walk was
    // on its way there, and its components are still enabled (for the others this finds
    // nothing to disable).
    for (std::size_t i = 0; i < object.children_.size(); ++i) {
        onHierarchyDeactivated(*object.children_[i]);
    }
}

const std::vector<Engine::TypedMember>& Engine::typedList(std::type_index type,
                                                          TypedCast cast) const {
    TypedList& list = typed_.try_emplace(type, TypedList{cast, {}, 0}).first->second;
    for (; list.sorted < components_.size(); ++list.sorted) {
        Component* c = components_[list.sorted];
        if (void* as = cast(c)) list.members.push_back({c, as});
    }
    return list.members;
}

void Engine::destroy(GameObject& object) {
    if (object.destroyQueued_) return;
    object.destroyQueued_ = true;
    destroyObjects_.push_back(&object);
}

void Engine::destroy(Component& component) {
    // A component of a doomed object goes with it.
    if (component.destroyQueued_ || component.object_->dying_) return;
    component.destroyQueued_ = true;
    destroyComponents_.push_back(&component);
}

void Engine::keepAlive(GameObject& object) {
    if (object.parent_) object.setParent(nullptr, true);
    object.keepAlive_ = true;
}

GameObject* Engine::find(std::string_view name) const {
    std::function<GameObject*(GameObject&)> search = [&](GameObject& o) -> GameObject* {
        if (!o.activeInHierarchy()) return nullptr;
        if (o.name_ == name) return &o;
        for (auto& child : o.children_) {
            if (GameObject* found = search(*child)) return found;
        }
        return nullptr;
    };
    for (auto& root : roots_) {
        if (GameObject* found = search(*root)) return found;
    }
    return nullptr;
}

void Engine::teardownComponent(Component& c) {
    if (c.destroyed_) return;
    if (c.created_) {
        disableComponent(c);
        guarded(&c.gameObject(), "destruction", [&] { c.onDestroy(); });
    }
    c.destroyed_ = true;
    c.setHookBlock(Component::kDestroyed, true);
    c.destroyQueued_ = true;
    for (auto& clear : c.singletonClears_) clear();
    c.token_.expire();
    componentsDirty_ = true;
}

// Marks a subtree as doomed before any of its hooks run, so a hook cannot queue a part of
// it again (it would be freed with the subtree), move objects into or out of it, or
// create components on it.
void Engine::markDying(GameObject& object) {
    object.dying_ = object.destroyQueued_ = true;
    for (auto& child : object.children_) markDying(*child);
}

// Children first, so a parent's destruction hook still sees a consistent child list.
void Engine::teardown(GameObject& object) {
    if (!object.dying_) markDying(object);
    for (std::size_t i = 0; i < object.children_.size(); ++i) teardown(*object.children_[i]);
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        teardownComponent(*object.components_[i]);
    }
    object.token_.expire();
}

void Engine::compactComponents() {
    if (!componentsDirty_) return;
    const auto destroyed = [](const Component* c) { return c->destroyed_; };
    for (auto& [type, list] : typed_) {
        std::erase_if(list.members, [](const TypedMember& m) { return m.component->destroyed_; });
        const auto sortedEnd = components_.begin() + static_cast<std::ptrdiff_t>(list.sorted);
        list.sorted -=
            static_cast<std::size_t>(std::count_if(components_.begin(), sortedEnd, destroyed));
    }
    std::erase_if(components_, destroyed);
    for (int hook : {kUpdateHook, kLateUpdateHook}) {
        std::erase_if(runners_[hook], [](Component* c) { return c->destroyed_; });
        std::erase_if(runnersAdded_[hook], [](Component* c) { return c->destroyed_; });
    }
    std::erase_if(pendingStart_, [](Component* c) { return c->destroyed_; });
    componentsDirty_ = false;
}

void Engine::flushDestruction() {
    // Destruction hooks may destroy more; loop until nothing is queued.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        auto objects = std::move(destroyObjects_);
        destroyObjects_.clear();
        auto comps = std::move(destroyComponents_);
        destroyComponents_.clear();

        // Doom every queued subtree first: a hook in one may reach into another.
        for (GameObject* o : objects) markDying(*o);
        for (Component* c : comps) teardownComponent(*c);
        for (GameObject* o : objects) {
            if (o->token_.alive()) teardown(*o);
        }
        compactComponents();
        // Free: components first, then objects (an object inside a freed subtree goes
        // with its root).
        for (Component* c : comps) {
            GameObject& owner = c->gameObject();
            if (!owner.token_.alive()) continue;  // freed with its object below
            auto& list = owner.components_;
            std::erase_if(list, [&](const auto& p) { return p.get() == c; });
        }
        std::vector<std::unique_ptr<GameObject>> freed;
        for (GameObject* o : objects) {
            // A doomed parent means a doomed root above, which frees this one with it.
            if (o->parent_ && o->parent_->dying_) continue;
            if (o->parent_) {
                freed.push_back(o->parent_->detachChild(o));
            } else {
                auto it = std::find_if(roots_.begin(), roots_.end(),
                                       [&](const auto& p) { return p.get() == o; });
                if (it != roots_.end()) {
                    freed.push_back(std::move(*it));
                    roots_.erase(it);
                }
            }
        }
        freed.clear();
    }
}

// ---------------------------------------------------------------- scenes

void Engine::registerScene(int index, std::string name, SceneBuilder builder) {
    scenes_[index] = SceneEntry{std::move(name), std::move(builder)};
}

std::string Engine::activeSceneName() const {
    auto it = scenes_.find(activeScene_);
    return it == scenes_.end() ? std::string() : it->second.name;
}

bool Engine::knownScene(int index) const {
    if (hasScene(index)) return true;
    log::error("cannot load scene " + std::to_string(index) + ": no such scene");
    return false;
}

void Engine::loadScene(int index) {
    if (!knownScene(index)) return;
    pendingScene_ = index;
}

std::shared_ptr<AsyncSceneLoad> Engine::loadSceneAsync(int index) {
    if (!knownScene(index)) return nullptr;
    auto load = std::make_shared<AsyncSceneLoad>(index);
    asyncLoads_.push_back(load);
    return load;
}

void Engine::loadSceneImmediately(int index) {
    if (!knownScene(index)) return;
    // From inside a hook or a build the objects being worked on would be freed under
    // the caller; then it waits for the end of the frame like loadScene.
    if (hookDepth_ > 0 || buildDepth_ > 0) {
        pendingScene_ = index;
        return;
    }
    performSceneLoad(index);
}

void Engine::performSceneLoad(int index) {
    for (auto& root : roots_) {
        if (!root->keepAlive_) destroy(*root);
    }
    flushDestruction();
    // Delayed calls and routines of destroyed objects are dead; drop them now.
    std::erase_if(delayedCalls_, [](const auto& d) { return d->owner.expired(); });
    std::erase_if(routines_, [](const auto& r) { return r->owner.expired(); });
    activeScene_ = index;
    {
        BuildScope scope(*this);
        guarded(nullptr, "scene " + std::to_string(index),
                [&] { scenes_.at(index).builder(*this); });
    }
    guarded(nullptr, "scene loaded event", [&] { sceneLoaded.raise(index); });
}

// ---------------------------------------------------------------- delayed work

void Engine::addDelayedCall(Component& owner, std::string name, float delay,
                            std::function<void()> action) {
    auto call = std::make_shared<DelayedCall>();
    call->owner = owner.lifetime();
    call->component = &owner;
    call->name = std::move(name);
    call->due = time_.time + std::max(0.0f, delay);
    call->seq = ++nextSeq_;
    call->action = std::move(action);
    delayedCalls_.push_back(std::move(call));
}

void Engine::cancelDelayedCalls(const Component& owner, std::string_view name, bool all) {
    auto matches = [&](const auto& d) {
        return d->component == &owner && (all || d->name == name);
    };
    for (auto& d : dueCalls_) {
        if (matches(d)) d->cancelled = true;
    }
    std::erase_if(delayedCalls_, matches);
}

bool Engine::hasDelayedCall(const Component& owner, std::string_view name) const {
    return std::any_of(delayedCalls_.begin(), delayedCalls_.end(), [&](const auto& d) {
        return d->component == &owner && d->name == name && !d->owner.expired();
    });
}

RoutineId Engine::addRoutine(Component& owner, float delay, std::function<void()> then) {
    auto routine = std::make_shared<Routine>();
    routine->owner = owner.lifetime();
    routine->component = &owner;
    routine->id = ++nextRoutine_;
    routine->due = time_.unscaledTime + std::max(0.0f, delay);
    routine->then = std::move(then);
    routines_.push_back(std::move(routine));
    return nextRoutine_;
}

void Engine::stopRoutines(const Component& owner, RoutineId id, bool all) {
    auto matches = [&](const auto& r) { return r->component == &owner && (all || r->id == id); };
    for (auto& r : dueRoutines_) {
        if (matches(r)) r->stopped = true;
    }
    std::erase_if(routines_, matches);
}

void Engine::runDue() {
    // Take what is due now; what the callbacks schedule waits for a later frame unless
    // it is due already (a zero delay runs in this frame's pass, after the others).
    for (int pass = 0; pass < 64; ++pass) {
        auto& dueCalls = dueCalls_;
        dueCalls.clear();
        std::erase_if(delayedCalls_, [&](const auto& d) {
            if (d->owner.expired()) return true;
            if (d->due <= time_.time + kDueEpsilon) {
                dueCalls.push_back(d);
                return true;
            }
            return false;
        });
        auto& dueRoutines = dueRoutines_;
        dueRoutines.clear();
        std::erase_if(routines_, [&](const auto& r) {
            if (r->owner.expired()) return true;
            if (r->due <= time_.unscaledTime + kDueEpsilon) {
                dueRoutines.push_back(r);
                return true;
            }
            return false;
        });
        if (dueCalls.empty() && dueRoutines.empty()) return;
        std::stable_sort(dueCalls.begin(), dueCalls.end(), [](const auto& a, const auto& b) {
            return a->due != b->due ? a->due < b->due : a->seq < b->seq;
        });
        std::stable_sort(dueRoutines.begin(), dueRoutines.end(), [](const auto& a, const auto& b) {
            return a->due != b->due ? a->due < b->due : a->id < b->id;
        });
        for (auto& d : dueCalls) {
            if (d->cancelled || d->owner.expired()) continue;
            guarded(&d->component->gameObject(), "delayed call " + d->name, d->action);
        }
        for (auto& r : dueRoutines) {
            if (r->stopped || r->owner.expired()) continue;
            guarded(&r->component->gameObject(), "routine", r->then);
        }
        dueCalls.clear();
        dueRoutines.clear();
    }
}

bool Engine::hasPendingWork() const {
    if (pendingScene_ >= 0 || !asyncLoads_.empty()) return true;
    // Work that the next frame does: queued taps, first frames, queued destruction.
    if (input_.hasQueued() || !pendingStart_.empty()) return true;
    if (!destroyObjects_.empty() || !destroyComponents_.empty()) return true;
    for (const auto& d : delayedCalls_) {
        if (!d->owner.expired()) return true;
    }
    for (const auto& r : routines_) {
        if (!r->owner.expired()) return true;
    }
    for (const auto& s : services_) {
        if (s->hasPendingWork()) return true;
    }
    return false;
}

// ---------------------------------------------------------------- the frame

void Engine::runStarts() {
    if (pendingStart_.empty()) return;
    auto pending = std::move(pendingStart_);
    pendingStart_.clear();
    // Creation order, whatever order they were enabled in. One disabled again before its
    // first frame is queued anew when it is enabled again.
    std::vector<Component*> ready;
    for (Component* c : pending) {
        if (!c->started_ && c->isActiveAndEnabled()) ready.push_back(c);
    }
    // No hook ran since the queue was taken: it is still empty and gets its room back.
    pending.clear();
    pendingStart_.swap(pending);
    std::sort(ready.begin(), ready.end(),
              [](const Component* a, const Component* b) { return a->order_ < b->order_; });
    for (Component* c : ready) {
        if (c->started_ || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        noteMayRun(*c);
        guarded(&c->gameObject(), "start", [&] { c->onStart(); });
    }
}

void Engine::noteMayRun(Component& c) {
    if (!c.started_ || c.destroyed_) return;
    for (int hook : {kUpdateHook, kLateUpdateHook}) {
        std::uint8_t& state = c.hookState_[hook];
        if (state & (Component::kBaseHook | Component::kListed)) continue;
        state |= Component::kListed;
        runnersAdded_[hook].push_back(&c);
    }
}

// The active part of a subtree that has just become active in the hierarchy. Its hooks
// have not run yet (they may wait for a build to end), but it runs in this frame's loop
// when it comes after the component being run.
void Engine::noteSubtreeShown(GameObject& object) {
    for (const auto& c : object.components_) noteMayRun(*c);
    for (const auto& child : object.children_) {
        if (child->activeSelf_) noteSubtreeShown(*child);
    }
}

void Engine::mergeRunners(int hook) {
    std::vector<Component*>& added = runnersAdded_[hook];
    if (added.empty()) return;
    const auto byOrder = [](const Component* a, const Component* b) {
        return a->order_ < b->order_;
    };
    std::sort(added.begin(), added.end(), byOrder);
    std::vector<Component*>& list = runners_[hook];
    // An entry the loop dropped is gone; one dropped and noted again is kept once.
    std::erase_if(list, [hook](const Component* c) { return !listed(*c, hook); });
    const std::size_t kept = list.size();
    list.insert(list.end(), added.begin(), added.end());
    std::inplace_merge(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(kept), list.end(),
                       byOrder);
    list.erase(std::unique(list.begin(), list.end()), list.end());
    added.clear();
}

// Creation order, whatever changes the hooks make on the way: a component that becomes
// able to run ahead of the one running is run in this pass, one behind it waits for the
// next frame. One hook scope for the whole pass: between the hooks the loop only reads
// its list, and nothing else in the engine asks the depth.
template <int Hook>
void Engine::runUpdates() {
    mergeRunners(Hook);
    std::vector<Component*>& list = runners_[Hook];
    // Only mergeRunners changes the list during the pass (compaction waits for the end of
    // the frame), so its start and size are read again after a merge only.
    Component* const* entries = list.data();
    std::size_t count = list.size();
    bool dropped = false;
    HookScope scope;
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = entries[i];
        std::uint8_t& state = c->hookState_[Hook];
        if (state != Component::kListed) {
            // Listed but unable to run: noted again once it may run again.
            if (state & Component::kListed) {
                state &= static_cast<std::uint8_t>(~Component::kListed);
                dropped = true;
            }
            continue;
        }
        // The object is looked up only for the log line of an escaped exception.
        try {
            if constexpr (Hook == kLateUpdateHook) {
                c->onLateUpdate();
            } else {
                c->onUpdate();
            }
        } catch (...) {
            logEscaped(&c->gameObject(), Hook == kLateUpdateHook ? "late update" : "update");
        }
        if (!runnersAdded_[Hook].empty()) {
            const unsigned long long ran = c->order_;
            mergeRunners(Hook);
            dropped = false;
            entries = list.data();
            count = list.size();
            i = static_cast<std::size_t>(
                    std::upper_bound(list.begin(), list.end(), ran,
                                     [](unsigned long long order, const Component* other) {
                                         return order < other->order_;
                                     }) -
                    list.begin()) -
                1;
        }
    }
    if (dropped) std::erase_if(list, [](const Component* x) { return !listed(*x, Hook); });
}

// Services guard their own callbacks; this catches what still escapes, so the frame
// goes on.
void Engine::runServices(FramePhase phase) {
    for (std::size_t i = 0; i < services_.size(); ++i) {
        EngineService& service = *services_[i];
        guarded(nullptr, "engine service", [&] { service.onFramePhase(phase); });
    }
}

void Engine::step(float realDeltaTime) {
    realDeltaTime = std::max(0.0f, realDeltaTime);
    time_.unscaledDeltaTime = realDeltaTime;
    time_.deltaTime = realDeltaTime * time_.timeScale;
    time_.unscaledTime += realDeltaTime;
    time_.time += time_.deltaTime;
    ++time_.frameCount;

    // 1. input
    input_.applyQueued();
    runServices(FramePhase::Input);
    // 2. first frames
    runStarts();
    // 3. per-frame hooks
    runUpdates<kUpdateHook>();
    // 4. tweens
    runServices(FramePhase::Tweens);
    // 5. delayed calls and routines
    runDue();
    // 6. after-update hooks
    runUpdates<kLateUpdateHook>();
    // 7. destruction, scene loads, drawing
    flushDestruction();
    for (auto it = asyncLoads_.begin(); it != asyncLoads_.end();) {
        AsyncSceneLoad& load = **it;
        if (load.progress_ < 0.9f) {
            load.progress_ = std::min(0.9f, load.progress_ + kAsyncProgressPerFrame);
            ++it;
        } else if (load.allowSceneActivation) {
            auto keep = *it;
            it = asyncLoads_.erase(it);
            performSceneLoad(load.sceneIndex_);
            load.progress_ = 1.0f;
            load.done_ = true;
            guarded(nullptr, "scene load completion", [&] { load.completed.raise(); });
            break;  // one scene change per frame
        } else {
            ++it;
        }
    }
    if (pendingScene_ >= 0) {
        int index = pendingScene_;
        pendingScene_ = -1;
        performSceneLoad(index);
    }
    compactComponents();
    runServices(FramePhase::Render);
}

}  // namespace platform
