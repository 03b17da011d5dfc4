#pragma once
// A lifetime is a weak handle that expires when its scene object or component is
// destroyed. Every deferred callback (tween, delayed call, routine, event or trigger
// listener) keeps the lifetime of its owner and checks it before running, so nothing
// runs on a destroyed object.

#include <memory>

namespace platform {

using Lifetime = std::weak_ptr<const void>;

// The shared part is made when a lifetime is first asked for: most objects and components
// are never watched, and a scene load makes thousands of them.
class LifetimeToken {
  public:
    Lifetime lifetime() const {
        if (!token_ && !expired_) token_ = std::make_shared<int>(0);
        return token_;
    }
    bool alive() const { return !expired_; }
    void expire() {
        token_.reset();
        expired_ = true;
    }

  private:
    mutable std::shared_ptr<const int> token_;
    bool expired_ = false;
};

inline bool expired(const Lifetime& lifetime) {
    return lifetime.expired();
}

}  // namespace platform
