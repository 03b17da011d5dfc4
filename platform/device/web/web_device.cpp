#include "platform/device/web/web_device.hpp"

#include <emscripten/em_js.h>
#include <emscripten/html5.h>

#include <string>
#include <vector>

#include "platform/core/log.hpp"

// Strings cross into JavaScript as UTF-8 pointers, never as script text, so nothing in
// them is ever evaluated. The bodies are JavaScript, kept out of the C++ formatter, which
// would split operators such as === and break them.
// clang-format off
EM_JS(int, carpool_confirm, (const char* title, const char* message), {
    var text = UTF8ToString(title) + "\n\n" + UTF8ToString(message);
    return window.confirm(text) ? 1 : 0;
});

// With "noopener" the browser never hands back the new window, so there is nothing to
// check: the page has been asked for.
EM_JS(void, carpool_open_url, (const char* url), {
    window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
});

EM_JS(int, carpool_online, (), { return navigator.onLine ? 1 : 0; });
// clang-format on

namespace platform {

void WebHaptics::vibrate(int durationMs, int amplitude) {
    if (amplitude > 0 && durationMs > 0) emscripten_vibrate(durationMs);
}

void WebHaptics::playWaveform(const HapticWaveform& waveform) {
    std::vector<int> pattern = onOffPattern(waveform);
    if (!pattern.empty())
        emscripten_vibrate_pattern(pattern.data(), static_cast<int>(pattern.size()));
}

void WebAlertDialog::show(const AlertDialogRequest& request, CloseCallback onClose) {
    pending_ = request;
    onClose_ = std::move(onClose);
}

void WebAlertDialog::onFrame() {
    if (!pending_) return;
    AlertDialogRequest request = *pending_;
    pending_.reset();
    bool ok = carpool_confirm(request.title.c_str(), request.message.c_str()) != 0;
    auto onClose = std::move(onClose_);
    onClose_ = nullptr;
    if (onClose) onClose(ok ? AlertAnswer::Positive : AlertAnswer::Neutral);
}

bool WebUrlOpener::open(std::string_view url) {
    if (!isWebUrl(url)) {
        log::warning("not a web URL, not opened: " + std::string(url));
        return false;
    }
    std::string text(url);
    carpool_open_url(text.c_str());
    return true;
}

std::filesystem::path WebDataFolder::path() {
    // Mounted as IDBFS and synced by the web backend.
    return "/persistent";
}

NetworkReachability WebReachability::reachability() {
    return carpool_online() ? NetworkReachability::ReachableViaLocalArea
                            : NetworkReachability::NotReachable;
}

WebDevice::WebDevice() {
    previous_ = device().install(
        {&haptics_, &alertDialog_, &urlOpener_, &dataFolder_, &reachability_, &publisherSdk_});
}

WebDevice::~WebDevice() {
    device().install(previous_);
}

}  // namespace platform
