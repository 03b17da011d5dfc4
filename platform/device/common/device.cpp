#include "platform/device/common/device.hpp"

#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"

namespace platform {
namespace {

class InertHaptics : public Haptics {
  public:
    void vibrate(int, int) override {}
    void playWaveform(const HapticWaveform&) override {}
};

class InertAlertDialog : public AlertDialog {
  public:
    void show(const AlertDialogRequest& request, CloseCallback) override {
        log::warning("no alert dialog on this device; not shown: " + request.title);
        // Nothing sets this back to false, and the callback is dropped unrun, so after one show()
        // the dialog counts as open for the rest of the process.
        open_ = true;
    }
    bool isOpen() const override { return open_; }

  private:
    bool open_ = false;
};

class InertUrlOpener : public UrlOpener {
  public:
    bool open(std::string_view url) override {
        log::warning("no browser on this device; not opened: " + std::string(url));
        return false;
    }
};

class InertDataFolder : public DataFolder {
  public:
    std::filesystem::path path() override { return {}; }
};

class InertReachability : public Reachability {
  public:
    NetworkReachability reachability() override {
        return NetworkReachability::ReachableViaLocalArea;
    }
};

struct Inert {
    InertHaptics haptics;
    InertAlertDialog alertDialog;
    InertUrlOpener urlOpener;
    InertDataFolder dataFolder;
    InertReachability reachability;
    LocalPublisherSdk publisherSdk;
    ClockCalendar calendar;
};

Inert& inert() {
    static Inert stand;
    return stand;
}

}  // namespace

Haptics& Device::haptics() {
    return installed_.haptics ? *installed_.haptics : inert().haptics;
}
AlertDialog& Device::alertDialog() {
    return installed_.alertDialog ? *installed_.alertDialog : inert().alertDialog;
}
UrlOpener& Device::urlOpener() {
    return installed_.urlOpener ? *installed_.urlOpener : inert().urlOpener;
}
DataFolder& Device::dataFolder() {
    return installed_.dataFolder ? *installed_.dataFolder : inert().dataFolder;
}
Reachability& Device::reachability() {
    return installed_.reachability ? *installed_.reachability : inert().reachability;
}
PublisherSdk& Device::publisherSdk() {
    return installed_.publisherSdk ? *installed_.publisherSdk : inert().publisherSdk;
}

Calendar& Device::calendar() {
    return installed_.calendar ? *installed_.calendar : inert().calendar;
}

// Null members clear their slots rather than keep the old service. The old set is copied out first
// so the caller can put it back.
DeviceServices Device::install(const DeviceServices& services) {
    DeviceServices previous = installed_;
    installed_ = services;
    return previous;
}

void Device::frame(float realDeltaTime) {
    haptics().onFrame(realDeltaTime);
    alertDialog().onFrame();
    publisherSdk().onFrame();
}

bool Device::hasPendingWork() {
    return publisherSdk().hasPendingWork();
}

Device& device() {
    static Device registry;
    return registry;
}

void DeviceFrames::onFramePhase(FramePhase phase) {
    // Unscaled time keeps vibration lengths real when game time is slowed or stopped.
    if (phase == FramePhase::Input) device().frame(engine_.time().unscaledDeltaTime);
}

bool DeviceFrames::hasPendingWork() const {
    return device().hasPendingWork();
}

void attachDevice(Engine& engine) {
    engine.service<DeviceFrames>();
}

}  // namespace platform
