/*
 * Stands in for a publisher SDK inside the process: it logs and records level notifications and
 * answers them from onFrame(). initialize() only marks the start; the next onFrame() makes the SDK
 * ready and tells the waiting listeners. Completion callbacks wait for the next onFrame() too, but
 * do not depend on readiness.
 */
#include <utility>

#include "platform/core/log.hpp"
#include "platform/device/common/publisher_sdk.hpp"

namespace platform {
namespace {

std::string quoted(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        // Keeps the logged text on one line with clear ends: a"b is written as "a\"b".
        if (c == '"' || c == '\\') out.push_back('\\');
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        out.push_back(c);
    }
    out.push_back('"');
    return out;
}

}  // namespace

void LocalPublisherSdk::addReadyListener(Callback onReady) {
    // Empty callbacks are left out because calling an empty std::function throws.
    if (onReady) listeners_.push_back(std::move(onReady));
}

void LocalPublisherSdk::initialize() {
    if (initialized_) return;
    initialized_ = true;
    log::info("Publisher SDK: initialising");
}

void LocalPublisherSdk::onFrame() {
    if (initialized_ && !ready_) {
        ready_ = true;
        log::info("Publisher SDK: ready");
    }
    // Listeners added after readiness are told on the frame after they were added.
    if (ready_ && !listeners_.empty()) {
        // The list is moved out first, so a listener may add another one, which then waits for the
        // next frame.
        auto listeners = std::move(listeners_);
        listeners_.clear();
        for (auto& listener : listeners) listener();
    }
    // Runs after the listeners, so a level reported by a ready listener gets its callback in this
    // same frame, while one reported by a done callback waits for the next.
    if (!doneCallbacks_.empty()) {
        auto done = std::move(doneCallbacks_);
        doneCallbacks_.clear();
        for (auto& callback : done) callback();
    }
}

bool LocalPublisherSdk::hasPendingWork() const {
    // Listeners added before initialize() do not count, since no number of frames would reach them
    // until it is called.
    return (initialized_ && (!ready_ || !listeners_.empty())) || !doneCallbacks_.empty();
}

void LocalPublisherSdk::notify(std::string kind, SdkLevelType type, std::int64_t level,
                               Callback onDone, std::string_view custom) {
    // Must come before the moves below, which leave kind and onDone unspecified; the record
    // likewise takes its flag before onDone is moved.
    log::info("Publisher SDK: " + kind + "(type " + std::to_string(static_cast<int>(type)) +
              ", level " + std::to_string(level) + ", callback " + (onDone ? "set" : "none") +
              ", custom " + quoted(custom) + ")");
    notifications_.push_back(
        {std::move(kind), type, level, static_cast<bool>(onDone), std::string(custom)});
    if (onDone) doneCallbacks_.push_back(std::move(onDone));
}

void LocalPublisherSdk::levelStarted(SdkLevelType type, std::int64_t level, Callback onDone,
                                     std::string_view custom) {
    notify("LevelStarted", type, level, std::move(onDone), custom);
}

void LocalPublisherSdk::levelCompleted(SdkLevelType type, std::int64_t level, Callback onDone,
                                       std::string_view custom) {
    notify("LevelCompleted", type, level, std::move(onDone), custom);
}

void LocalPublisherSdk::levelFailed(SdkLevelType type, std::int64_t level, Callback onDone,
                                    std::string_view custom) {
    notify("LevelFailed", type, level, std::move(onDone), custom);
}

}  // namespace platform
