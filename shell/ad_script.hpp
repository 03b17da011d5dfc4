#pragma once
// The advertising component. This configuration shows no ads: every switch stays off and
// a reward is granted only when `free` is set.

#include <functional>
#include <string>

#include "platform/core/component.hpp"

namespace carpool {

class AdScript : public platform::Component {
  public:
    static bool adsActive;
    static bool isRewardReady;
    static std::function<void(bool)> afterInter;
    static std::function<void(bool)> onReward;
    static bool free;

    static void StartInterstitial(const std::string&) {}
    // With `free`, grants the reward at once and drops the callback.
    static void StartReward(const std::string& s);
    static void StartBanner() {}
    static void StopBanner() {}
};

}  // namespace carpool
