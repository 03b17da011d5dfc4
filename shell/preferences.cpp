/*
 * Holds one process-wide copy of the preferences, loaded from JSON on first use, and passes each
 * change through a single path. changePreferences edits a copy, compares it with the one in use,
 * and only on a difference replaces it, writes the file and tells the listeners. Reading and
 * writing the file are separate functions that take a path, so they work without touching the copy
 * in use.
 */
#include "shell/preferences.hpp"

#include <optional>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/log.hpp"
#include "platform/device/common/device.hpp"
#include "platform/files/data_limits.hpp"
#include "platform/files/file_service.hpp"
#include "platform/json/json_reader.hpp"
#include "shell/version.hpp"

namespace carpool {

namespace {
constexpr const char* kColourBlind = "colourBlind";
constexpr const char* kSound = "sound";
constexpr const char* kMusic = "music";
constexpr const char* kSavedBy = "savedBy";
constexpr const char* kDaily = "daily";
constexpr const char* kDate = "date";
constexpr const char* kWon = "won";
constexpr const char* kSeconds = "seconds";

std::optional<Preferences>& inUse() {
    static std::optional<Preferences> preferences;
    return preferences;
}
}  // namespace

// Seconds matter only between two wins of the same day: 40 s replaces 50 s, while an equal time or
// a second loss keeps the old result.
bool betterDailyResult(const DailyBest& result, const DailyBest& best) {
    if (result.date != best.date) return true;
    if (result.won != best.won) return result.won;
    return result.won && result.seconds < best.seconds;
}

std::filesystem::path preferencesPath() {
    const std::filesystem::path folder = platform::device().dataFolder().path();
    // An empty folder stays an empty path; appending the name would give a relative path in the
    // working directory. Loading then gives defaults and writing returns false, both without a
    // warning.
    return folder.empty() ? folder : folder / "preferences.json";
}

std::string encodePreferences(const Preferences& preferences) {
    nlohmann::ordered_json json;
    json[kColourBlind] = preferences.colourBlind;
    json[kSound] = preferences.sound;
    json[kMusic] = preferences.music;
    if (!preferences.savedBy.empty()) json[kSavedBy] = preferences.savedBy;
    // With no date the whole daily object is left out, and reading such a file leaves the daily
    // result at its defaults.
    if (!preferences.daily.date.empty()) {
        json[kDaily][kDate] = preferences.daily.date;
        json[kDaily][kWon] = preferences.daily.won;
        json[kDaily][kSeconds] = preferences.daily.seconds;
    }
    return json.dump(2) + "\n";
}

Preferences loadPreferencesFile(const std::filesystem::path& file) {
    Preferences defaults;
    if (file.empty()) return defaults;
    platform::json::Document document =
        platform::json::Document::read(file, platform::limits::kMaxPreferencesBytes);
    if (document.missing()) return defaults;
    Preferences read;
    if (document.parsed()) {
        platform::json::Value root = document.root();
        if (root.object()) {
            root.read(kColourBlind, read.colourBlind);
            root.read(kSound, read.sound);
            root.read(kMusic, read.music);
            root.read(kSavedBy, read.savedBy);
            const platform::json::Value daily = root.field(kDaily);
            if (daily.present() && daily.object()) {
                daily.read(kDate, read.daily.date);
                daily.read(kWon, read.daily.won);
                if (std::optional<std::int32_t> s = daily.field(kSeconds).integer(0))
                    read.daily.seconds = *s;
            }
        }
    }
    // By now some fields may hold values from the file. They count only if the document gathered
    // no problem, so this check has to follow the reads.
    if (document.problemLines().empty()) return read;
    // All or nothing: half a file is no one's choice.
    std::string text = "preferences not read, using the defaults:";
    for (const std::string& line : document.problemLines()) text += " " + line;
    platform::log::warning(text);
    return defaults;
}

bool writePreferencesFile(const std::filesystem::path& file, const Preferences& preferences) {
    if (file.empty()) return false;
    const std::string problem =
        platform::files::writeFileAtomically(file, encodePreferences(preferences));
    if (problem.empty()) return true;
    platform::log::warning("preferences not saved to " + file.string() + ": " + problem);
    return false;
}

const Preferences& currentPreferences() {
    if (!inUse()) inUse() = loadPreferencesFile(preferencesPath());
    return *inUse();
}

namespace {
std::vector<std::function<void()>>& preferenceListeners() {
    static std::vector<std::function<void()>> listeners;
    return listeners;
}
void tellPreferenceListeners() {
    for (const auto& listener : preferenceListeners()) listener();
}
}  // namespace

void whenPreferencesMayChange(std::function<void()> listener) {
    preferenceListeners().push_back(std::move(listener));
}

void changePreferences(const std::function<void(Preferences&)>& change) {
    // Called for its effect: it fills the copy in use, which is dereferenced next.
    currentPreferences();
    Preferences changed = *inUse();
    change(changed);
    // The comparison covers every field, the daily result and savedBy included, so setting a
    // switch to the value it already has writes nothing and tells no one.
    if (changed == *inUse()) return;
    *inUse() = changed;
    writePreferencesFile(preferencesPath(), changed);
    // Told last, so a listener that asks for the current preferences gets the new ones.
    tellPreferenceListeners();
}

void forgetPreferences() {
    inUse().reset();
    // A listener that asks for the preferences here causes them to be read from the file again.
    tellPreferenceListeners();
}

void recordSaveVersion() {
    const std::string version = version::text();
    changePreferences([&version](Preferences& preferences) { preferences.savedBy = version; });
}

}  // namespace carpool
