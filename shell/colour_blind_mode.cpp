/*
 * Keeps no state of its own: reads and changes both go through the preferences shared with the
 * shell's other settings.
 */
#include "shell/colour_blind_mode.hpp"

#include "shell/preferences.hpp"

namespace carpool {

bool ColourBlindMode::enabled() {
    return currentPreferences().colourBlind;
}

void ColourBlindMode::set(bool on) {
    changePreferences([on](Preferences& preferences) { preferences.colourBlind = on; });
}

void ColourBlindMode::reload() {
    forgetPreferences();
    currentPreferences();
}

}  // namespace carpool
