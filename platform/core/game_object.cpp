/*
 * Keeps the scene tree consistent while objects are shown, hidden, reordered, moved and given
 * components. Each object is owned by one unique_ptr, in its parent's children_ or in the engine's
 * roots_, so a move takes that pointer out of one list and puts it in another while parent_
 * changes in step. The cached activeInHierarchy_ is refreshed before the engine is told of a
 * change, so the engine's callbacks see the new state.
 */
#include "platform/core/game_object.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"

namespace platform {

GameObject::GameObject(Engine& engine, std::string name)
    : engine_(engine), name_(std::move(name)) {}

GameObject::~GameObject() = default;

std::string GameObject::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

void GameObject::refreshActiveInHierarchy() {
    // Reads the parent's cached flag, not the whole chain above it, so the parent must be up to
    // date first; the recursion below goes top down for that reason.
    const bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    for (const auto& c : components_) c->setHookBlock(Component::kHidden, !now);
    for (const auto& child : children_) child->refreshActiveInHierarchy();
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    // Under a hidden parent only the object's own flag changes: nothing becomes visible or hidden
    // in effect, so the engine is not told.
    bool parentActive = !parent_ || parent_->activeInHierarchy();
    activeSelf_ = active;
    refreshActiveInHierarchy();
    if (!parentActive) return;
    if (active) {
        engine_.noteSubtreeShown(*this);
        engine_.onHierarchyActivated(*this);
    } else {
        engine_.onHierarchyDeactivated(*this);
    }
}

int GameObject::siblingIndex() const {
    if (!parent_) {
        for (std::size_t i = 0; i < engine_.roots_.size(); ++i) {
            if (engine_.roots_[i].get() == this) return static_cast<int>(i);
        }
        // A root that is not in the engine's list has no index.
        return -1;
    }
    for (std::size_t i = 0; i < parent_->children_.size(); ++i) {
        if (parent_->children_[i].get() == this) return static_cast<int>(i);
    }
    return -1;
}

// A doomed subtree is being walked by its teardown; it keeps its shape until it is freed.
bool GameObject::refuseMoveWhileDying() const {
    if (!dying_) return false;
    log::warning("cannot move " + path() + ": it is being destroyed");
    return true;
}

void GameObject::setSiblingIndex(int index) {
    if (refuseMoveWhileDying()) return;
    auto& list = parent_ ? parent_->children_ : engine_.roots_;
    auto it =
        std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == this; });
    if (it == list.end()) return;
    // Ownership leaves the list before the erase; erasing a slot that still held the pointer would
    // destroy this object inside its own method.
    auto self = std::move(*it);
    list.erase(it);
    // Clamped against the list without this object: moving A in A, B, C to index 5 leaves two
    // entries, gives 2 and puts A last.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, std::move(self));
}

GameObject* GameObject::find(std::string_view path) const {
    auto slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (const auto& child : children_) {
        if (child->name_ == head) {
            if (slash == std::string_view::npos) return child.get();
            // When the rest of the path is not found here, the loop goes on, so a later sibling of
            // the same name still gets its turn.
            if (GameObject* found = child->find(path.substr(slash + 1))) return found;
        }
    }
    return nullptr;
}

std::unique_ptr<GameObject> GameObject::detachChild(GameObject* child) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [&](const auto& p) { return p.get() == child; });
    if (it == children_.end()) return nullptr;
    auto owned = std::move(*it);
    children_.erase(it);
    // Cleared before parentChanged() so that the transform already finds no parent when it asks.
    owned->parent_ = nullptr;
    owned->transform.parentChanged();
    return owned;
}

void GameObject::setParent(GameObject* parent, bool keepWorld) {
    if (parent == parent_) return;
    for (GameObject* p = parent; p; p = p->parent_) {
        if (p == this) return;  // would make a cycle
    }
    if (refuseMoveWhileDying()) return;
    if (parent && parent->dying_) {
        log::warning("cannot move " + path() + " under " + parent->path() + ": " + parent->path() +
                     " is being destroyed");
        return;
    }
    // World values are derived from the current parent, so they are read before the object is
    // detached.
    glm::vec3 worldPos = transform.position();
    glm::quat worldRot = transform.rotation();
    glm::vec3 worldScale = transform.lossyScale();
    bool wasActive = activeInHierarchy();

    // Holds the object while it is in neither list.
    std::unique_ptr<GameObject> self;
    if (parent_) {
        self = parent_->detachChild(this);
    } else {
        auto& roots = engine_.roots_;
        auto it = std::find_if(roots.begin(), roots.end(),
                               [&](const auto& p) { return p.get() == this; });
        if (it == roots.end()) return;
        self = std::move(*it);
        roots.erase(it);
    }
    parent_ = parent;
    transform.parentChanged();
    if (parent) {
        parent->children_.push_back(std::move(self));
    } else {
        engine_.roots_.push_back(std::move(self));
    }
    // Needs the new parent_ in place, since the flag is worked out from it.
    refreshActiveInHierarchy();
    if (keepWorld) {
        transform.setPosition(worldPos);
        transform.setRotation(worldRot);
        glm::vec3 parentScale = parent ? parent->transform.lossyScale() : glm::vec3(1.0f);
        // Per axis; a mirrored (negative) parent axis divides like any other, a flat one
        // cannot be undone and leaves the scale as it is.
        glm::vec3 local = worldScale;
        for (int axis = 0; axis < 3; ++axis) {
            // A world scale of 2 under a parent scale of 4 gives a local 0.5; under a parent scale
            // of 0 it stays 2.
            if (std::abs(parentScale[axis]) > 1e-6f) local[axis] /= parentScale[axis];
        }
        transform.setLocalScale(local);
    }
    // The engine hears of the move last, when tree, flags and transform are settled, and only if
    // the effective state changed.
    bool nowActive = activeInHierarchy();
    if (wasActive != nowActive) {
        if (nowActive) {
            engine_.noteSubtreeShown(*this);
            engine_.onHierarchyActivated(*this);
        } else {
            engine_.onHierarchyDeactivated(*this);
        }
    }
}

void GameObject::attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.object_ = this;
    // The owner and the hidden bit are set before registration, so the engine receives a component
    // that already knows its object and its state.
    c.setHookBlock(Component::kHidden, !activeInHierarchy_);
    if (components_.capacity() == 0) components_.reserve(kFirstCapacity);
    components_.push_back(std::move(component));
    engine_.registerComponent(c);
}

}  // namespace platform
