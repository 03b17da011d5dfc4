#pragma once
// The device services game code reaches: haptics, alert dialog, URL opener, persistent
// data folder, network reachability, the publisher SDK and the calendar.
//
// `platform::device()` is one registry per process. The app installs the services of its
// backend (SDL, web, or the recording headless ones; tests install those with
// `HeadlessDevice`). A slot nothing was installed in answers with an inert stand-in: no
// haptics, a dialog that never answers, URLs refused, no persistent storage, the network
// reachable, our local publisher SDK, and the system clock's date. Installed services are not owned
// by the registry; whoever installs one removes it before it goes away.
//
// Services that deliver later (dialog answers, SDK readiness, haptic segments) are driven
// once per frame by the engine service `DeviceFrames`, in the frame's input step.

#include "platform/core/engine_service.hpp"
#include "platform/device/common/alert_dialog.hpp"
#include "platform/device/common/calendar.hpp"
#include "platform/device/common/data_folder.hpp"
#include "platform/device/common/haptics.hpp"
#include "platform/device/common/publisher_sdk.hpp"
#include "platform/device/common/reachability.hpp"
#include "platform/device/common/url_opener.hpp"

namespace platform {

class Engine;

// The services one backend provides; null members leave the inert stand-in.
struct DeviceServices {
    Haptics* haptics = nullptr;
    AlertDialog* alertDialog = nullptr;
    UrlOpener* urlOpener = nullptr;
    DataFolder* dataFolder = nullptr;
    Reachability* reachability = nullptr;
    PublisherSdk* publisherSdk = nullptr;
    Calendar* calendar = nullptr;
};

class Device {
  public:
    Haptics& haptics();
    AlertDialog& alertDialog();
    UrlOpener& urlOpener();
    DataFolder& dataFolder();
    Reachability& reachability();
    PublisherSdk& publisherSdk();
    Calendar& calendar();

    // Replaces every slot; returns what was installed before, for restoring it.
    DeviceServices install(const DeviceServices& services);
    const DeviceServices& installed() const { return installed_; }

    // One frame of the services that work over time.
    void frame(float realDeltaTime);
    bool hasPendingWork();

  private:
    DeviceServices installed_;
};

Device& device();

// Drives the device services once per frame. `attachDevice(engine)` makes sure it runs.
class DeviceFrames : public EngineService {
  public:
    explicit DeviceFrames(Engine& engine) : engine_(engine) {}
    void onFramePhase(FramePhase phase) override;
    bool hasPendingWork() const override;

  private:
    Engine& engine_;
};

void attachDevice(Engine& engine);

}  // namespace platform
