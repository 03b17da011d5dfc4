#pragma once
// The colour-blind setting, for the settings panel to switch and the board's look to
// follow: when on, cars, passengers and slot icons carry one plain symbol per colour.
// It lives in the preferences file, read on first use and written on every change.

namespace carpool {

class ColourBlindMode {
  public:
    static bool enabled();
    // Applies at once (the board shows or hides its symbols in the same frame's drawing)
    // and is saved; a save that fails keeps the setting for this run.
    static void set(bool on);
    // Reads the preferences file of the data folder in use again (tests that switch
    // folders; the game reads it once).
    static void reload();
};

}  // namespace carpool
