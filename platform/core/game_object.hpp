#pragma once
// A scene object: name, parent, ordered children, transform, active flag and ordered
// components. The engine owns root objects, an object owns its children and its
// components; every other reference is a plain non-owning pointer.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/component_cast.hpp"
#include "platform/core/lifetime.hpp"
#include "platform/core/transform.hpp"

namespace platform {

class Engine;

class GameObject {
  public:
    GameObject(Engine& engine, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    Transform transform{*this};

    Engine& engine() const { return engine_; }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    // "Root/Child/Object", for log lines.
    std::string path() const;

    GameObject* parent() const { return parent_; }
    // Moves this object under a new parent (nullptr: a root), at the end of its children.
    // With keepWorld, its world position, rotation and scale stay the same.
    void setParent(GameObject* parent, bool keepWorld = true);
    std::size_t childCount() const { return children_.size(); }
    GameObject* child(std::size_t index) const { return children_.at(index).get(); }
    int siblingIndex() const;
    void setSiblingIndex(int index);
    // First direct child with this name; "a/b" walks down the names.
    GameObject* find(std::string_view path) const;

    bool activeSelf() const { return activeSelf_; }
    // Its own flag and every parent's; kept up to date on every change, since the frame
    // loop asks it of each component.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    Lifetime lifetime() const { return token_.lifetime(); }
    bool isDestroyQueued() const { return destroyQueued_; }

    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        attach(std::move(owned));
        return ref;
    }

    template <class T>
    T* getComponent() const {
        for (const auto& c : components_) {
            if (c->destroyQueued_) continue;
            if (auto* t = componentCast<T>(c.get())) return t;
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_) {
            if (c->destroyQueued_) continue;
            if (auto* t = componentCast<T>(c.get())) out.push_back(t);
        }
        return out;
    }

    // Searches this object and its children, depth first, parents before children.
    // Hidden objects are searched only when asked.
    template <class T>
    T* getComponentInChildren(bool includeHidden = false) const {
        if (!includeHidden && !activeInHierarchy()) return nullptr;
        if (T* t = getComponent<T>()) return t;
        for (const auto& child : children_) {
            if (T* t = child->getComponentInChildren<T>(includeHidden)) return t;
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeHidden = false) const {
        std::vector<T*> out;
        collect<T>(out, includeHidden);
        return out;
    }

    template <class T>
    T* getComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_) {
            if (T* t = o->getComponent<T>()) return t;
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  private:
    friend class Engine;

    template <class T>
    void collect(std::vector<T*>& out, bool includeHidden) const {
        if (!includeHidden && !activeInHierarchy()) return;
        for (const auto& c : components_) {
            if (c->destroyQueued_) continue;
            if (auto* t = componentCast<T>(c.get())) out.push_back(t);
        }
        for (const auto& child : children_) child->collect<T>(out, includeHidden);
    }

    // The first room made for children or components: most objects have one to three,
    // and three pointers take no larger block from the allocator than one.
    static constexpr std::size_t kFirstCapacity = 3;
    void attach(std::unique_ptr<Component> component);
    // Recomputes activeInHierarchy_ (and its components' hidden bit for the frame loop)
    // after this object's flag or parent changed; a subtree whose top keeps its value is
    // left as it is.
    void refreshActiveInHierarchy();
    bool refuseMoveWhileDying() const;
    std::unique_ptr<GameObject> detachChild(GameObject* child);

    Engine& engine_;
    std::string name_;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    LifetimeToken token_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyQueued_ = false;
    bool dying_ = false;  // its teardown (or an ancestor's) has begun
    bool keepAlive_ = false;
    // While the engine sorts out the objects a build left waiting for creation.
    enum BuildMark : unsigned char { kBuildNone, kBuildPending, kBuildTop };
    BuildMark buildMark_ = kBuildNone;
};

}  // namespace platform
