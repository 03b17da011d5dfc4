#include "platform/backends/web/web_storage.hpp"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <memory>
#include <string>

#include "platform/files/file_service.hpp"

// clang-format off

// One write to IndexedDB at a time: emscripten's syncfs does not queue its own, and a
// second one started meanwhile would race the first.
EM_JS(void, carpool_storage_mount, (const char* folderText, void* ready), {
    var folder = UTF8ToString(folderText);
    var state = { busy: false, again: false, timer: 0 };
    state.sync = function() {
        if (state.busy) {
            state.again = true;
            return;
        }
        state.busy = true;
        FS.syncfs(false, function(error) {
            state.busy = false;
            if (error) console.warn("carpool: cannot write to the browser's storage: " + error);
            if (state.again) {
                state.again = false;
                state.sync();
            }
        });
    };
    // After the frame that wrote: the frame's other writes go along.
    state.schedule = function() {
        if (!state.timer) state.timer = setTimeout(function() { state.timer = 0; state.sync(); }, 0);
    };
    Module["carpoolStorage"] = state;
    // Read only once this tab holds the folder, so it starts from what the last holder
    // wrote.
    var begin = function() {
        try {
            FS.mkdir(folder);
        } catch (e) {
            // already there
        }
        FS.mount(IDBFS, {}, folder);
        FS.syncfs(true, function(error) {
            if (error) {
                console.warn("carpool: no browser storage, progress lasts only this visit: " + error);
                state.sync = function() {};
            }
            document.addEventListener("visibilitychange", function() {
                if (document.visibilityState === "hidden") state.sync();
            });
            window.addEventListener("pagehide", function() { state.sync(); });
            _carpool_storage_ready(ready);
        });
    };
    // One tab at a time plays on the stored progress; another is told so and waits.
    var waitingText = "Carpool is already running in another tab on this device. " +
        "This tab starts when that one is closed.";
    var waiting = function(shown) {
        var old = document.getElementById("carpool-waiting");
        if (old) old.remove();
        if (!shown) return;
        var line = document.createElement("p");
        line.id = "carpool-waiting";
        line.setAttribute("role", "status");
        line.style.cssText = "position:fixed;left:0;right:0;bottom:18%;margin:0 auto;" +
            "max-width:22em;padding:0 24px;text-align:center;color:#fff;z-index:5";
        line.textContent = waitingText;
        document.body.appendChild(line);
        console.log("carpool: " + waitingText);
    };
    var kName = "carpool-data";
    if (navigator.locks && navigator.locks.request) {
        // Held until the tab goes: the browser gives it back however the tab ends.
        var hold = function() {
            waiting(false);
            begin();
            return new Promise(function() {});
        };
        navigator.locks.request(kName, { ifAvailable: true }, function(lock) {
            if (lock) return hold();
            waiting(true);
            navigator.locks.request(kName, hold);
            return null;
        });
    } else if (typeof BroadcastChannel === "function") {
        // No locks here: the holder answers every question and beats every 0.5 s; a tab
        // that hears nothing for 1.5 s takes over.
        var channel = new BroadcastChannel(kName);
        var holder = false;
        var heard = 0;
        channel.onmessage = function(event) {
            if (event.data === "who" && holder) channel.postMessage("held");
            if (event.data === "held") heard = Date.now();
        };
        var ask = function() {
            channel.postMessage("who");
            setTimeout(function() {
                if (heard && Date.now() - heard < 1500) {
                    waiting(true);
                    setTimeout(ask, 1000);
                    return;
                }
                holder = true;
                setInterval(function() { channel.postMessage("held"); }, 500);
                waiting(false);
                begin();
            }, 600);
        };
        ask();
    } else {
        begin();
    }
});

EM_JS(void, carpool_storage_schedule, (), {
    if (Module["carpoolStorage"]) Module["carpoolStorage"].schedule();
});
// clang-format on

namespace {

bool inside(const std::filesystem::path& file, const std::filesystem::path& folder) {
    const std::filesystem::path relative = file.lexically_normal().lexically_relative(folder);
    return !relative.empty() && *relative.begin() != "..";
}

}  // namespace

// Called by the page's script once the folder has been read.
extern "C" EMSCRIPTEN_KEEPALIVE void carpool_storage_ready(void* ready) {
    std::unique_ptr<std::function<void()>> callback(static_cast<std::function<void()>*>(ready));
    if (*callback) (*callback)();
}

namespace platform::web_storage {

void mount(const std::filesystem::path& folder, std::function<void()> ready) {
    const std::filesystem::path mounted = folder.lexically_normal();
    files::setChangeObserver([mounted](const std::filesystem::path& file) {
        if (inside(file, mounted)) carpool_storage_schedule();
    });
    auto* callback = new std::function<void()>(std::move(ready));
    carpool_storage_mount(mounted.string().c_str(), callback);
}

}  // namespace platform::web_storage
