#pragma once
// The browser's device services: vibration through the Vibration API (on/off patterns,
// browsers have no amplitude), the confirm dialog, window.open for URLs, the persistent
// file-system folder that the web backend mounts and syncs, and navigator.onLine.
// Built only by the web build.

#include <optional>

#include "platform/device/common/device.hpp"

namespace platform {

class WebHaptics : public Haptics {
  public:
    void vibrate(int durationMs, int amplitude) override;
    void playWaveform(const HapticWaveform& waveform) override;
};

// window.confirm: OK is the positive button, Cancel the neutral one.
class WebAlertDialog : public AlertDialog {
  public:
    void show(const AlertDialogRequest& request, CloseCallback onClose) override;
    bool isOpen() const override { return pending_.has_value(); }
    void onFrame() override;

  private:
    std::optional<AlertDialogRequest> pending_;
    CloseCallback onClose_;
};

class WebUrlOpener : public UrlOpener {
  public:
    bool open(std::string_view url) override;
};

class WebDataFolder : public DataFolder {
  public:
    std::filesystem::path path() override;
};

class WebReachability : public Reachability {
  public:
    NetworkReachability reachability() override;
};

class WebDevice {
  public:
    WebDevice();
    ~WebDevice();
    WebDevice(const WebDevice&) = delete;
    WebDevice& operator=(const WebDevice&) = delete;

  private:
    WebHaptics haptics_;
    WebAlertDialog alertDialog_;
    WebUrlOpener urlOpener_;
    WebDataFolder dataFolder_;
    WebReachability reachability_;
    LocalPublisherSdk publisherSdk_;
    DeviceServices previous_;
};

}  // namespace platform
