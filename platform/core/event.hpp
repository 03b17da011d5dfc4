#pragma once
// An event with listeners that run in the order they were added. A listener may name an
// owner lifetime; once that owner is destroyed the listener is skipped and dropped.
// Raising works on a snapshot: listeners added during a raise run from the next raise
// on, listeners removed during a raise no longer run.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/lifetime.hpp"

namespace platform {

using ListenerId = std::uint64_t;

template <class... Args>
class Event {
  public:
    using Callback = std::function<void(Args...)>;

    // A listener that lives as long as the event (or until removed).
    ListenerId add(Callback callback) { return insert(std::move(callback), {}, false); }
    // A listener that is dropped once its owner is destroyed.
    ListenerId add(Callback callback, Lifetime owner) {
        return insert(std::move(callback), std::move(owner), true);
    }

    // Removes one listener; unknown ids are ignored.
    void remove(ListenerId id) {
        auto it = std::find_if(listeners_.begin(), listeners_.end(),
                               [&](const auto& e) { return e->id == id; });
        if (it != listeners_.end()) {
            (*it)->removed = true;
            listeners_.erase(it);
        }
    }

    void clear() {
        for (auto& e : listeners_) e->removed = true;
        listeners_.clear();
    }

    void raise(Args... args) {
        prune();
        auto snapshot = listeners_;
        for (auto& entry : snapshot) {
            if (entry->removed || (entry->owned && entry->owner.expired())) continue;
            entry->callback(args...);
        }
    }

    std::size_t size() {
        prune();
        return listeners_.size();
    }
    bool empty() { return size() == 0; }

  private:
    struct Entry {
        ListenerId id = 0;
        Callback callback;
        Lifetime owner;
        bool owned = false;
        bool removed = false;
    };

    ListenerId insert(Callback callback, Lifetime owner, bool owned) {
        auto entry = std::make_shared<Entry>();
        entry->id = ++lastId_;
        entry->callback = std::move(callback);
        entry->owner = std::move(owner);
        entry->owned = owned;
        listeners_.push_back(std::move(entry));
        return lastId_;
    }

    void prune() {
        std::erase_if(listeners_, [](const auto& e) {
            if (e->owned && e->owner.expired()) {
                e->removed = true;
                return true;
            }
            return false;
        });
    }

    std::vector<std::shared_ptr<Entry>> listeners_;
    ListenerId lastId_ = 0;
};

}  // namespace platform
