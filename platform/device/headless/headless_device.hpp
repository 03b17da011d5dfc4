#pragma once
// The device services of the headless front end: they do nothing outside the process and
// record what the game asked of them, and the dialog answers from a script. Tests and
// the headless app install them with a `HeadlessDevice`, which owns them for its scope,
// the recording sound device included.

#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/recording_audio.hpp"
#include "platform/device/common/device.hpp"

namespace platform {

class RecordingHaptics : public Haptics {
  public:
    struct Play {
        HapticWaveform waveform;
        bool single = false;  // vibrate() rather than playWaveform()
        bool operator==(const Play&) const = default;
    };
    void vibrate(int durationMs, int amplitude) override;
    void playWaveform(const HapticWaveform& waveform) override;
    std::vector<Play> played;
};

// Each opened dialog takes the next scripted answer on the next frame; with no
// answer left it stays open.
class ScriptedAlertDialog : public AlertDialog {
  public:
    void show(const AlertDialogRequest& request, CloseCallback onClose) override;
    bool isOpen() const override { return open_; }
    void onFrame() override;

    std::deque<AlertAnswer> answers;
    std::vector<AlertDialogRequest> shown;

  private:
    bool open_ = false;
    CloseCallback onClose_;
};

class RecordingUrlOpener : public UrlOpener {
  public:
    bool open(std::string_view url) override;
    std::vector<std::string> opened;
    std::vector<std::string> refused;
};

class ScriptedReachability : public Reachability {
  public:
    NetworkReachability reachability() override { return value; }
    NetworkReachability value = NetworkReachability::ReachableViaLocalArea;
};

// The date the test or tool sets; a Monday until then.
class ScriptedCalendar : public Calendar {
  public:
    LocalDate today() override { return date; }
    LocalDate date{2027, 1, 4};
};

class HeadlessDevice {
  public:
    // `dataFolder` empty: no persistent storage (nothing is saved).
    explicit HeadlessDevice(std::filesystem::path dataFolder = {});
    ~HeadlessDevice();
    HeadlessDevice(const HeadlessDevice&) = delete;
    HeadlessDevice& operator=(const HeadlessDevice&) = delete;

    RecordingHaptics haptics;
    ScriptedAlertDialog alertDialog;
    RecordingUrlOpener urlOpener;
    FixedDataFolder dataFolder;
    ScriptedReachability reachability;
    LocalPublisherSdk publisherSdk;
    ScriptedCalendar calendar;
    RecordingAudio audio;

  private:
    DeviceServices previous_;
    AudioDevice* previousAudio_ = nullptr;
};

}  // namespace platform
