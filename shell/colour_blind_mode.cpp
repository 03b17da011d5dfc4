/*
 * Keeps one copy of the preferences in memory, loaded by the first call that needs it. Reads come
 * from this copy; a change goes into it first and then to the file.
 */
#include "shell/colour_blind_mode.hpp"

#include <optional>

#include "shell/preferences.hpp"

namespace carpool {

namespace {
std::optional<Preferences>& loaded() {
    static std::optional<Preferences> preferences;
    return preferences;
}

Preferences& current() {
    if (!loaded()) ColourBlindMode::reload();
    return *loaded();
}
}  // namespace

bool ColourBlindMode::enabled() {
    return current().colourBlind;
}

void ColourBlindMode::set(bool on) {
    Preferences& preferences = current();
    // Setting the same value again writes no file.
    if (preferences.colourBlind == on) return;
    preferences.colourBlind = on;
    writePreferencesFile(preferencesPath(), preferences);
}

void ColourBlindMode::reload() {
    loaded() = loadPreferencesFile(preferencesPath());
}

}  // namespace carpool
