#pragma once
// The desktop device services: SDL2 rumble of the first joystick or game controller that
// has it, SDL's message box over the game's window, SDL's URL opener and per-application
// data folder, and reachability read from the network interfaces. `SdlDevice` owns and
// installs them for its scope.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/device/common/device.hpp"

struct _SDL_Joystick;
struct SDL_Window;

namespace platform {

class SdlHaptics : public Haptics {
  public:
    SdlHaptics();
    ~SdlHaptics() override;
    SdlHaptics(const SdlHaptics&) = delete;
    SdlHaptics& operator=(const SdlHaptics&) = delete;

    void vibrate(int durationMs, int amplitude) override;
    void playWaveform(const HapticWaveform& waveform) override;
    void onFrame(float realDeltaTime) override;

  private:
    bool findDevice();
    void startSegment();

    bool subsystem_ = false;
    _SDL_Joystick* device_ = nullptr;
    HapticWaveform queue_;
    std::size_t next_ = 0;
    float segmentLeftMs_ = 0.0f;
    bool playing_ = false;
};

// A modal SDL message box, shown on the frame after show() so the close callback never
// runs inside show(). It sits over the parent window when there is one.
class SdlAlertDialog : public AlertDialog {
  public:
    void show(const AlertDialogRequest& request, CloseCallback onClose) override;
    bool isOpen() const override { return pending_.has_value(); }
    void onFrame() override;
    void setParent(SDL_Window* window) { parent_ = window; }

  private:
    SDL_Window* parent_ = nullptr;
    std::optional<AlertDialogRequest> pending_;
    CloseCallback onClose_;
    bool failed_ = false;
};

class SdlUrlOpener : public UrlOpener {
  public:
    bool open(std::string_view url) override;
};

class SdlDataFolder : public DataFolder {
  public:
    std::filesystem::path path() override;

  private:
    std::optional<std::filesystem::path> cached_;
};

// Reachable when some interface other than loopback is up and has an address.
class InterfaceReachability : public Reachability {
  public:
    NetworkReachability reachability() override;
};

class SdlDevice {
  public:
    // `dataFolder` overrides SDL's per-application folder when not empty.
    explicit SdlDevice(std::filesystem::path dataFolder = {});
    ~SdlDevice();
    SdlDevice(const SdlDevice&) = delete;
    SdlDevice& operator=(const SdlDevice&) = delete;

    // The game's window, which dialogs open over; null before it opens and after it goes.
    void setWindow(SDL_Window* window) { alertDialog_.setParent(window); }

  private:
    SdlHaptics haptics_;
    SdlAlertDialog alertDialog_;
    SdlUrlOpener urlOpener_;
    std::unique_ptr<DataFolder> dataFolder_;
    InterfaceReachability reachability_;
    LocalPublisherSdk publisherSdk_;
    DeviceServices previous_;
};

}  // namespace platform
