#pragma once
// The start behaviour of the start scene, which turns its object into the keep-alive
// object and runs the start-up; the empty marker behaviours start-up attaches; and
// `DisableOnRelease` for objects that exist only in development builds.

#include "platform/core/component.hpp"

namespace carpool {

class Initialize : public platform::Component {
  public:
    // The guard and hand-over run when the start object is created.
    void Init();

  protected:
    void onCreate() override { Init(); }
};

// Markers attached to the keep-alive object; they do nothing.
class Development : public platform::Component {};
class OtherSettings : public platform::Component {};
class SDKScript : public platform::Component {};

// Hides its object when it is created in a release build.
class DisableOnRelease : public platform::Component {
  protected:
    void onCreate() override;
};

}  // namespace carpool
