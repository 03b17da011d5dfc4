/*
 * Writes game events to the log and measures how long a level takes. The static calls log with or
 * without an instance, but the timer lives in the registered one: LevelStart sets it to 0 and runs
 * it, the late update adds real time, and the LevelEnd that takes infos stops and reads it.
 * Without an instance that time is 0.
 */
#include "shell/event_script.hpp"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "shell/kivo.hpp"

namespace carpool {

EventScript* EventScript::eventScript = nullptr;
bool EventScript::debug = true;

void EventScript::onCreate() {
    // A further instance switches itself off and leaves the registered one in place.
    if (eventScript && eventScript != this) {
        setEnabled(false);
        return;
    }
    registerSingleton(eventScript);
}

void EventScript::onLateUpdate() {
    if (_startCountLevelTime) _levelTime += engine().time().unscaledDeltaTime;
}

// Starting returns 0, because the reset comes first. Stopping returns the time so far and keeps
// it, so a second stop gives the same value.
float EventScript::StartCountLevelTime(bool start) {
    if (start) _levelTime = 0.0f;
    float result = _levelTime;
    _startCountLevelTime = start;
    return result;
}

void EventScript::DebugValues(const std::string& message, const Infos& parameters) {
    if (!debug) return;
    // One message; the log is line based, so the closing line break is left off.
    std::string text = message;
    for (const auto& [key, value] : parameters) text += "\n" + key + " = " + value;
    platform::log::info(text);
}

void EventScript::LevelStart(const Infos& infos) {
    DebugValues("level_start", infos);
    if (eventScript) eventScript->StartCountLevelTime(true);
}

void EventScript::LevelStart(const std::string& eventName) {
    DebugValues(eventName, {});
    if (eventScript) eventScript->StartCountLevelTime(true);
}

void EventScript::LevelEnd(Infos infos) {
    float t = eventScript ? eventScript->StartCountLevelTime(false) : 0.0f;
    // Whole seconds, clamped so a huge counter cannot overflow the integer.
    double seconds = std::trunc(static_cast<double>(t));
    seconds = std::clamp(seconds, 0.0, static_cast<double>(std::numeric_limits<int32_t>::max()));
    // Replaces a "time" the caller passed, in this call's own copy; 83.9 s becomes "83".
    infos["time"] = std::to_string(static_cast<int32_t>(seconds));
    DebugValues("level_finish", infos);
}

std::string EventScript::LevelEndName(int level, bool win) {
    // In 64 bits even the lowest int can be negated. Level 7 won gives "levelComplete_0007", level
    // -12 lost gives "levelFail_-0012"; longer numbers stay whole.
    std::int64_t value = level;
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
    return std::string(win ? "levelComplete_" : "levelFail_") + (value < 0 ? "-" : "") + digits;
}

void EventScript::LevelEnd(int level, bool win) {
    DebugValues(LevelEndName(level, win), {});
}

void EventScript::CustomEvent(const std::string& eventName, const Infos& infos) {
    DebugValues(eventName, infos);
}

void EventScript::CustomEvent(const std::string& eventName) {
    DebugValues(eventName, {});
}

// Empties both Kivo hooks, so handlers added for the old scene do not run in the next.
void EventScript::NextScene() {
    Kivo::onStart.clear();
    Kivo::onEnd.clear();
}

}  // namespace carpool
