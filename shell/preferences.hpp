#pragma once
// The player's preferences: a small JSON file of its own in the data folder, beside the
// save file (whose layout is fixed and holds no preferences). A missing file gives the
// defaults quietly; a file that cannot be read gives the defaults with one warning.

#include <filesystem>
#include <string>

namespace carpool {

struct Preferences {
    // One plain symbol per colour on cars, passengers and slot icons.
    bool colourBlind = false;

    friend bool operator==(const Preferences&, const Preferences&) = default;
};

// "preferences.json" in the device's data folder; empty when the device keeps nothing.
std::filesystem::path preferencesPath();

// The file's contents for these preferences.
std::string encodePreferences(const Preferences& preferences);

// Reads the file, capped at limits::kMaxPreferencesBytes. Fields it does not know are
// left alone, so a newer file still reads.
Preferences loadPreferencesFile(const std::filesystem::path& file);

// Replaces the file atomically; a failure is one warning and returns false.
bool writePreferencesFile(const std::filesystem::path& file, const Preferences& preferences);

}  // namespace carpool
