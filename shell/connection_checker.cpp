/*
 * Polls reachability each frame, raises the matching event and times the offline spell in `t`.
 */
#include "shell/connection_checker.hpp"

#include "platform/core/engine.hpp"
#include "platform/device/common/device.hpp"

namespace carpool {

ConnectionChecker* ConnectionChecker::instance = nullptr;

void ConnectionChecker::onCreate() {
    registerSingleton(instance);
}

void ConnectionChecker::onUpdate() {
    connection = platform::device().reachability().reachability() !=
                 platform::NetworkReachability::NotReachable;
    if (connection) {
        // One connected frame restarts the count: after 29 s offline, the default wait of 30 s
        // begins anew.
        t = 0.0f;
        onConnection.raise();
        return;
    }
    t += engine().time().deltaTime;
    if (t >= static_cast<float>(showInSeconds)) {
        t = 0.0f;
        onNoConnection.raise();
    }
}

}  // namespace carpool
