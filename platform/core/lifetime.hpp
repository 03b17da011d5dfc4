#pragma once
// A lifetime is a weak handle that expires when its scene object or component is
// destroyed. Every deferred callback (tween, delayed call, routine, event or trigger
// listener) keeps the lifetime of its owner and checks it before running, so nothing
// runs on a destroyed object.

#include <memory>

namespace platform {

using Lifetime = std::weak_ptr<const void>;

class LifetimeToken {
  public:
    LifetimeToken() : token_(std::make_shared<int>(0)) {}
    Lifetime lifetime() const { return token_; }
    bool alive() const { return token_ != nullptr; }
    void expire() { token_.reset(); }

  private:
    std::shared_ptr<const int> token_;
};

inline bool expired(const Lifetime& lifetime) {
    return lifetime.expired();
}

}  // namespace platform
