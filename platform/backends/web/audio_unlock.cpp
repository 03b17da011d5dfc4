#include "platform/backends/web/audio_unlock.hpp"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

// clang-format off
// The press arrives before the game's tap (which comes on release), so the output is
// running by the time the tap's sound starts. `AL` is emscripten's OpenAL state.
EM_JS(void, carpool_unlock_audio, (), {
    var resume = function() {
        if (typeof AL === "undefined" || !AL.contexts) return;
        for (var id in AL.contexts) {
            var context = AL.contexts[id];
            if (context && context.audioCtx && context.audioCtx.state !== "running" &&
                !AL.paused)
                context.audioCtx.resume();
        }
    };
    ["pointerdown", "touchstart", "touchend", "mousedown", "keydown"].forEach(function(type) {
        document.addEventListener(type, resume, {capture: true, passive: true});
    });
});
// clang-format on

namespace platform {

void unlockAudioAtFirstTouch() {
    carpool_unlock_audio();
}

}  // namespace platform
