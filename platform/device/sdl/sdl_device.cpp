/*
 * Serves the device interfaces on a desktop through SDL and, for reachability, the system's list
 * of network interfaces. Rumble and dialogs span frames: playWaveform() starts the first segment
 * at once and onFrame() moves on to the rest, while show() only stores a request that a later
 * onFrame() displays. URLs, the data folder and reachability are answered within the call.
 * SdlDevice installs the services and its destructor puts back what install() returned.
 */
#include "platform/device/sdl/sdl_device.hpp"

#include <SDL2/SDL.h>
#include <ifaddrs.h>
#include <net/if.h>

#include <algorithm>
#include <array>

#include "platform/core/log.hpp"

namespace platform {

// ---------------------------------------------------------------- haptics

SdlHaptics::SdlHaptics() {
    // SDL counts subsystem initialisations, so the destructor gives back only one that succeeded
    // here.
    subsystem_ = SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;
    if (!subsystem_) log::debug(std::string("no joystick support: ") + SDL_GetError());
}

SdlHaptics::~SdlHaptics() {
    if (device_) SDL_JoystickClose(device_);
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

// Keeps the open joystick while it is attached; otherwise closes it and searches again, so a
// device plugged in between two plays is found. After true, device_ is open and this object must
// close it.
bool SdlHaptics::findDevice() {
    if (device_ && SDL_JoystickGetAttached(device_)) return true;
    if (device_) {
        SDL_JoystickClose(device_);
        device_ = nullptr;
    }
    if (!subsystem_) return false;
    // Controllers and plain joysticks alike: whatever can rumble.
    SDL_JoystickUpdate();
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        SDL_Joystick* stick = SDL_JoystickOpen(i);
        if (stick && SDL_JoystickHasRumble(stick)) {
            device_ = stick;
            return true;
        }
        // SDL counts the opens of a joystick, so one passed over is closed to match.
        if (stick) SDL_JoystickClose(stick);
    }
    return false;
}

void SdlHaptics::vibrate(int durationMs, int amplitude) {
    playWaveform({{durationMs, amplitude}});
}

void SdlHaptics::playWaveform(const HapticWaveform& waveform) {
    if (!findDevice()) return;  // nothing here can rumble: nothing to play
    // A new waveform replaces one that is still playing; nothing is appended.
    queue_ = waveform;
    next_ = 0;
    playing_ = true;
    startSegment();
}

// Skips segments without a length, rumbles the next one and steps past it; with none left it stops
// the motors. device_ must be open.
void SdlHaptics::startSegment() {
    while (next_ < queue_.size() && queue_[next_].durationMs <= 0) ++next_;
    if (next_ >= queue_.size()) {
        playing_ = false;
        SDL_JoystickRumble(device_, 0, 0, 0);
        return;
    }
    const HapticSegment& segment = queue_[next_++];
    // Spreads 0..255 over SDL's 16-bit range: 255 * 257 = 65535 and 128 * 257 = 32896.
    auto strength = static_cast<Uint16>(std::clamp(segment.amplitude, 0, 255) * 257);
    SDL_JoystickRumble(device_, strength, strength, static_cast<Uint32>(segment.durationMs));
    segmentLeftMs_ = static_cast<float>(segment.durationMs);
}

void SdlHaptics::onFrame(float realDeltaTime) {
    if (!playing_ || !device_) return;
    segmentLeftMs_ -= realDeltaTime * 1000.0f;
    // Overrun is charged to the next segment: with 5 ms left, a 16 ms frame gives -11, and a
    // following 20 ms segment starts with 9 ms. One long frame can pass several short segments.
    while (playing_ && segmentLeftMs_ <= 0.0f) {
        float over = segmentLeftMs_;
        startSegment();
        segmentLeftMs_ += over;
    }
}

// ---------------------------------------------------------------- alert dialog

void SdlAlertDialog::show(const AlertDialogRequest& request, CloseCallback onClose) {
    pending_ = request;
    onClose_ = std::move(onClose);
}

void SdlAlertDialog::onFrame() {
    if (!pending_ || failed_) return;
    // The button, title and message pointers below point into this copy, so it must outlive the
    // message box call.
    AlertDialogRequest request = *pending_;
    std::array<SDL_MessageBoxButtonData, 2> buttons{};
    int count = 0;
    if (!request.neutralButton.empty()) buttons[count++] = {0, 1, request.neutralButton.c_str()};
    buttons[count++] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 0, request.positiveButton.c_str()};
    SDL_MessageBoxData data{};
    // As on a phone: the neutral button on the left, the positive one on the right.
    data.flags = SDL_MESSAGEBOX_INFORMATION | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
    data.window = parent_;
    data.title = request.title.c_str();
    data.message = request.message.c_str();
    data.numbuttons = count;
    data.buttons = buttons.data();
    // SDL reports -1 when the box is closed without a button, which becomes Dismissed below; 0 and
    // 1 are the button ids set above.
    int pressed = -1;
    if (SDL_ShowMessageBox(&data, &pressed) != 0) {
        // Retrying every frame would only repeat the failure; the dialog stays unanswered.
        log::error(std::string("cannot show the dialog \"") + request.title +
                   "\": " + SDL_GetError());
        failed_ = true;
        return;
    }
    // Cleared before the callback runs, so a request it makes through show() is not wiped.
    pending_.reset();
    auto onClose = std::move(onClose_);
    onClose_ = nullptr;
    AlertAnswer answer = pressed == 0   ? AlertAnswer::Positive
                         : pressed == 1 ? AlertAnswer::Neutral
                                        : AlertAnswer::Dismissed;
    if (onClose) onClose(answer);
}

// ---------------------------------------------------------------- URLs, folder, network

bool SdlUrlOpener::open(std::string_view url) {
    if (!isWebUrl(url)) {
        log::warning("not a web URL, not opened: " + std::string(url));
        return false;
    }
    std::string text(url);
    if (SDL_OpenURL(text.c_str()) != 0) {
        log::warning("cannot open " + text + ": " + SDL_GetError());
        return false;
    }
    return true;
}

// Asks SDL once and keeps the result, a failure included, which is an empty path. SDL allocates
// the string, so it is freed with SDL_free().
std::filesystem::path SdlDataFolder::path() {
    if (!cached_) {
        char* folder = SDL_GetPrefPath("carpool", "carpool");
        if (folder) {
            cached_ = std::filesystem::path(folder);
            SDL_free(folder);
        } else {
            log::warning(std::string("no per-application data folder: ") + SDL_GetError());
            cached_ = std::filesystem::path();
        }
    }
    return *cached_;
}

NetworkReachability InterfaceReachability::reachability() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
    bool up = false;
    // Stops at the first interface that qualifies. Its kind is not examined, so a carrier link
    // also counts as local area.
    for (ifaddrs* entry = list; entry && !up; entry = entry->ifa_next) {
        unsigned flags = entry->ifa_flags;
        up = entry->ifa_addr != nullptr && (flags & IFF_UP) && (flags & IFF_RUNNING) &&
             !(flags & IFF_LOOPBACK);
    }
    freeifaddrs(list);
    return up ? NetworkReachability::ReachableViaLocalArea : NetworkReachability::NotReachable;
}

// ---------------------------------------------------------------- installation

SdlDevice::SdlDevice(std::filesystem::path dataFolder) {
    if (dataFolder.empty()) {
        dataFolder_ = std::make_unique<SdlDataFolder>();
    } else {
        dataFolder_ = std::make_unique<FixedDataFolder>(std::move(dataFolder));
    }
    previous_ = device().install(
        {&haptics_, &alertDialog_, &urlOpener_, dataFolder_.get(), &reachability_, &publisherSdk_});
}

SdlDevice::~SdlDevice() {
    // Runs before the members are destroyed, so the installed pointers are replaced while their
    // services still exist.
    device().install(previous_);
}

}  // namespace platform
