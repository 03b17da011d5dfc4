#pragma once
// Starts the publisher SDK at start-up and holds the first scene change until the SDK
// reports ready.

#include "platform/core/component.hpp"

namespace carpool {

class InitBX : public platform::Component {
  public:
    void OnBrevonixReady();

  protected:
    void onCreate() override;
};

}  // namespace carpool
