#pragma once
// The player's preferences: a small JSON file of its own in the data folder, beside the
// save file (whose layout is fixed and holds no preferences). A missing file gives the
// defaults quietly; a file that cannot be read gives the defaults with one warning. The
// game reads it once, on first use, and writes it on every change. The file also notes
// which version of the game last wrote the save file.

#include <filesystem>
#include <functional>
#include <string>

namespace carpool {

// The daily level's best result on one day: won or not, and the seconds of play the win
// took. A win beats a loss, and a faster win a slower one.
struct DailyBest {
    std::string date{};  // "2027-01-02"; empty: no daily level played yet
    bool won = false;
    int seconds = 0;  // of play, from the level's start to its end

    friend bool operator==(const DailyBest&, const DailyBest&) = default;
};

// Whether `result` (a play of the day `result.date`) is better than what `best` holds: any
// result of another day replaces it.
bool betterDailyResult(const DailyBest& result, const DailyBest& best);

struct Preferences {
    // One plain symbol per colour on cars, passengers and slot icons.
    bool colourBlind = false;
    // Sound effects, and the music loop.
    bool sound = true;
    bool music = true;
    // version::text() of the build that last wrote the save file; empty until one has.
    // Initialised here so that a list of the switches alone leaves it out without warning.
    std::string savedBy{};
    DailyBest daily{};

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

// The preferences in use, read from preferencesPath() on first use.
const Preferences& currentPreferences();
// Changes them and saves them when that changed anything; a save that fails keeps the
// change for this run.
void changePreferences(const std::function<void(Preferences&)>& change);
// Forgets them, so the next use reads the file of the data folder then in use (tests and
// tools that switch folders).
void forgetPreferences();
// Calls `listener` (for the rest of the process) after each change of the preferences in
// use and each time they are forgotten, so a look that follows a setting need not ask it
// every frame.
void whenPreferencesMayChange(std::function<void()> listener);

// Notes that this build wrote the save file; the file is written only when the version it
// names changes.
void recordSaveVersion();

}  // namespace carpool
