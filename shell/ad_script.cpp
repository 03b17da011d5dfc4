/*
 * Holds the shared ad state and answers a reward request from it.
 */
#include "shell/ad_script.hpp"

namespace carpool {

bool AdScript::adsActive = false;
bool AdScript::isRewardReady = false;
std::function<void(bool)> AdScript::afterInter;
std::function<void(bool)> AdScript::onReward;
bool AdScript::free = false;

void AdScript::StartReward(const std::string&) {
    if (!free) return;
    // Emptied before the call, so a callback set during it is kept.
    auto reward = std::move(onReward);
    onReward = nullptr;
    if (reward) reward(true);
}

}  // namespace carpool
