/*
 * Attaches the device, starts the publisher SDK and marks the wait for it with a pair of load
 * operations under one name.
 */
#include "shell/init_bx.hpp"

#include "platform/core/log.hpp"
#include "platform/device/common/device.hpp"
#include "shell/load_script.hpp"

namespace carpool {

void InitBX::onCreate() {
    platform::log::info("Init BrevonSDK");
    platform::attachDevice(engine());
    platform::PublisherSdk& sdk = platform::device().publisherSdk();
    platform::Lifetime alive = lifetime();
    // The listener may outlive this component, so it checks the captured lifetime before touching
    // it.
    sdk.addReadyListener([this, alive] {
        if (!alive.expired()) OnBrevonixReady();
    });
    sdk.initialize();
    LoadScript::AddLoadOperation(true, "InitBX");
}

void InitBX::OnBrevonixReady() {
    platform::log::info("Init Done");
    LoadScript::AddLoadOperation(false, "InitBX");
}

}  // namespace carpool
