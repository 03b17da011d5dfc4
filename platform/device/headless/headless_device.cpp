/*
 * Records requests in public lists and answers dialogs from a queue, one per frame at most.
 * HeadlessDevice installs these services and the recording audio on construction and restores the
 * previous ones on destruction, so nested instances must end in reverse order.
 */
#include "platform/device/headless/headless_device.hpp"

#include <utility>

#include "platform/audio/audio.hpp"
#include "platform/core/log.hpp"

namespace platform {

void RecordingHaptics::vibrate(int durationMs, int amplitude) {
    // vibrate(50, 255) is kept as the single segment {50, 255}, with the flag telling it from a
    // one-segment waveform.
    played.push_back({{{durationMs, amplitude}}, true});
}

void RecordingHaptics::playWaveform(const HapticWaveform& waveform) {
    played.push_back({waveform, false});
}

void ScriptedAlertDialog::show(const AlertDialogRequest& request, CloseCallback onClose) {
    shown.push_back(request);
    open_ = true;
    onClose_ = std::move(onClose);
}

void ScriptedAlertDialog::onFrame() {
    if (!open_) return;
    if (answers.empty()) return;
    AlertAnswer answer = answers.front();
    answers.pop_front();
    open_ = false;
    // State is cleared and the callback moved out before it runs, so it may call show() again
    // without the new dialog being overwritten.
    auto onClose = std::move(onClose_);
    onClose_ = nullptr;
    if (onClose) onClose(answer);
}

bool RecordingUrlOpener::open(std::string_view url) {
    if (!isWebUrl(url)) {
        log::warning("not a web URL, not opened: " + std::string(url));
        refused.emplace_back(url);
        return false;
    }
    opened.emplace_back(url);
    return true;
}

HeadlessDevice::HeadlessDevice(std::filesystem::path folder) : dataFolder(std::move(folder)) {
    previous_ = device().install(
        {&haptics, &alertDialog, &urlOpener, &dataFolder, &reachability, &publisherSdk, &calendar});
    previousAudio_ = platform::audio().install(&audio);
}

// Runs before the members are destroyed, so neither registry is left pointing at them.
HeadlessDevice::~HeadlessDevice() {
    platform::audio().install(previousAudio_);
    device().install(previous_);
}

}  // namespace platform
