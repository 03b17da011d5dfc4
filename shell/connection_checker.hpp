#pragma once
// Watches network reachability every frame: runs its connected actions on every connected
// frame, and its offline actions once every `showInSeconds` of game time while offline.

#include "platform/core/component.hpp"
#include "platform/core/event.hpp"

namespace carpool {

class ConnectionChecker : public platform::Component {
  public:
    static ConnectionChecker* instance;

    bool connection = true;
    int showInSeconds = 30;
    platform::Event<> onConnection;
    platform::Event<> onNoConnection;
    float t = 0.0f;

  protected:
    void onCreate() override;
    void onUpdate() override;
};

}  // namespace carpool
