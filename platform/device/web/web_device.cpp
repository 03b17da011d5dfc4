/*
 * Connects the device interfaces to the web page: the EM_JS bodies act in JavaScript and the C++
 * classes decide when to call them. A dialog is drawn with the address of its WebAlertDialog; a
 * button or Escape passes that address back to carpool_dialog_answered(), answered() stores the
 * choice, and the next onFrame() runs the game's callback. WebDevice installs the services and its
 * destructor puts back what install() returned.
 */
#include "platform/device/web/web_device.hpp"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/core/log.hpp"

// Strings cross into JavaScript as UTF-8 pointers and reach the page as text nodes, never
// as markup or script. The bodies are JavaScript, kept out of the C++ formatter, which
// would split operators such as === and break them.
// clang-format off
EM_JS(void, carpool_dialog_remove, (), {
    var old = document.getElementById("carpool-dialog");
    if (old) old.remove();
});

// Draws the dialog in place of any earlier one. UTF8ToString() copies each string during the call,
// so those pointers need not outlive it; `dialog` comes back with the answer, so that object must
// live as long as the element does.
EM_JS(void, carpool_dialog_show, (const char* title, const char* message, const char* positive,
                                  const char* neutral, void* dialog), {
    var old = document.getElementById("carpool-dialog");
    if (old) old.remove();
    var root = document.createElement("div");
    root.id = "carpool-dialog";
    root.className = "carpool-dialog";
    root.setAttribute("role", "alertdialog");
    root.setAttribute("aria-modal", "true");
    root.style.cssText = "position:fixed;inset:0;z-index:10;display:flex;align-items:center;" +
        "justify-content:center;background:rgba(0,0,0,0.5)";
    var box = document.createElement("div");
    box.className = "carpool-dialog-box";
    var heading = document.createElement("h2");
    heading.textContent = UTF8ToString(title);
    var text = document.createElement("p");
    text.textContent = UTF8ToString(message);
    var row = document.createElement("div");
    row.className = "carpool-dialog-buttons";
    var answer = function(value) {
        // Taken off the page first, so a second click cannot answer again.
        root.remove();
        // Emscripten shows a C function to JavaScript under its name with a leading underscore,
        // which is why the C++ side is extern "C" and kept alive.
        _carpool_dialog_answered(dialog, value);
    };
    var button = function(label, value) {
        var b = document.createElement("button");
        b.type = "button";
        b.textContent = label;
        b.addEventListener("click", function() { answer(value); });
        row.appendChild(b);
        return b;
    };
    var neutralLabel = UTF8ToString(neutral);
    if (neutralLabel) button(neutralLabel, 1);
    var ok = button(UTF8ToString(positive), 0);
    root.addEventListener("keydown", function(event) {
        // Key events bubble up from the focused button, so this relies on the focus given to the
        // positive button below.
        if (event.key === "Escape") answer(2);
    });
    box.append(heading, text, row);
    root.appendChild(box);
    document.body.appendChild(root);
    ok.focus();
});

// With "noopener" the browser never hands back the new tab, so there is nothing to
// check: the page has been asked for.
EM_JS(void, carpool_open_url, (const char* url), {
    window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
});

// The browser's false means offline; true means only that there is some network, not that a server
// can be reached.
EM_JS(int, carpool_online, (), { return navigator.onLine ? 1 : 0; });
// clang-format on

extern "C" EMSCRIPTEN_KEEPALIVE void carpool_dialog_answered(void* dialog, int answer) {
    static_cast<platform::WebAlertDialog*>(dialog)->answered(answer);
}

namespace platform {

// The browser has no vibration strength: an amplitude of 1 feels the same as 255, and 0 makes no
// call.
void WebHaptics::vibrate(int durationMs, int amplitude) {
    if (amplitude > 0 && durationMs > 0) emscripten_vibrate(durationMs);
}

void WebHaptics::playWaveform(const HapticWaveform& waveform) {
    // An empty pattern is not passed on, since browsers take one as an order to cancel the current
    // vibration.
    std::vector<int> pattern = onOffPattern(waveform);
    if (!pattern.empty())
        emscripten_vibrate_pattern(pattern.data(), static_cast<int>(pattern.size()));
}

WebAlertDialog::~WebAlertDialog() {
    // The page's buttons would answer a dialog that is gone.
    if (open_) carpool_dialog_remove();
}

void WebAlertDialog::show(const AlertDialogRequest& request, CloseCallback onClose) {
    open_ = true;
    // Drops an answer to an earlier dialog that onFrame() has not reported yet; that dialog's
    // callback is replaced without being run.
    answer_.reset();
    onClose_ = std::move(onClose);
    carpool_dialog_show(request.title.c_str(), request.message.c_str(),
                        request.positiveButton.c_str(), request.neutralButton.c_str(), this);
}

// Runs inside the browser's event handler, so it only stores the answer and leaves the callback to
// onFrame(). Values other than 0 and 1 count as dismissed.
void WebAlertDialog::answered(int answer) {
    if (!open_) return;
    answer_ = answer == 0   ? AlertAnswer::Positive
              : answer == 1 ? AlertAnswer::Neutral
                            : AlertAnswer::Dismissed;
}

void WebAlertDialog::onFrame() {
    if (!open_ || !answer_) return;
    const AlertAnswer answer = *answer_;
    // Reset before the callback, so that a dialog it opens with show() stays open.
    open_ = false;
    answer_.reset();
    auto onClose = std::move(onClose_);
    onClose_ = nullptr;
    if (onClose) onClose(answer);
}

bool WebUrlOpener::open(std::string_view url) {
    if (!isWebUrl(url)) {
        log::warning("not a web URL, not opened: " + std::string(url));
        return false;
    }
    // A string_view need not end in a null character, which the JavaScript side relies on; the
    // copy does.
    std::string text(url);
    carpool_open_url(text.c_str());
    return true;
}

NetworkReachability WebReachability::reachability() {
    return carpool_online() ? NetworkReachability::ReachableViaLocalArea
                            : NetworkReachability::NotReachable;
}

WebDevice::WebDevice(std::filesystem::path dataFolder) : dataFolder_(std::move(dataFolder)) {
    previous_ = device().install(
        {&haptics_, &alertDialog_, &urlOpener_, &dataFolder_, &reachability_, &publisherSdk_});
}

WebDevice::~WebDevice() {
    device().install(previous_);
}

}  // namespace platform
