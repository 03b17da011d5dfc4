#pragma once
// The browser's device services: vibration through the Vibration API (on/off patterns,
// browsers have no amplitude), an alert dialog drawn in the page over the game,
// window.open in a new tab for URLs, the persistent folder that the web backend mounts
// on the browser's storage, and navigator.onLine. Built only by the web build.

#include <filesystem>
#include <optional>

#include "platform/device/common/device.hpp"

namespace platform {

class WebHaptics : public Haptics {
  public:
    void vibrate(int durationMs, int amplitude) override;
    void playWaveform(const HapticWaveform& waveform) override;
};

// A dialog of the page's own (no blocking window.confirm): the title, the message and its
// buttons over the game, which keeps running beneath. A button press is answered on the
// next frame; Escape dismisses.
class WebAlertDialog : public AlertDialog {
  public:
    WebAlertDialog() = default;
    ~WebAlertDialog() override;
    WebAlertDialog(const WebAlertDialog&) = delete;
    WebAlertDialog& operator=(const WebAlertDialog&) = delete;

    void show(const AlertDialogRequest& request, CloseCallback onClose) override;
    bool isOpen() const override { return open_; }
    void onFrame() override;
    // From the page: the player's answer (0 positive, 1 neutral, 2 dismissed).
    void answered(int answer);

  private:
    bool open_ = false;
    std::optional<AlertAnswer> answer_;
    CloseCallback onClose_;
};

class WebUrlOpener : public UrlOpener {
  public:
    bool open(std::string_view url) override;
};

class WebReachability : public Reachability {
  public:
    NetworkReachability reachability() override;
};

class WebDevice {
  public:
    // `dataFolder`: where the web backend mounted the browser's storage.
    explicit WebDevice(std::filesystem::path dataFolder);
    ~WebDevice();
    WebDevice(const WebDevice&) = delete;
    WebDevice& operator=(const WebDevice&) = delete;

  private:
    WebHaptics haptics_;
    WebAlertDialog alertDialog_;
    WebUrlOpener urlOpener_;
    FixedDataFolder dataFolder_;
    WebReachability reachability_;
    LocalPublisherSdk publisherSdk_;
    DeviceServices previous_;
};

}  // namespace platform
