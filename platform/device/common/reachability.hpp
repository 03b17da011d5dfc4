#pragma once
// Network reachability as the device reports it; nothing here sends traffic.

namespace platform {

enum class NetworkReachability { NotReachable, ReachableViaCarrier, ReachableViaLocalArea };

class Reachability {
  public:
    virtual ~Reachability() = default;
    virtual NetworkReachability reachability() = 0;
};

}  // namespace platform
