/*
 * Turns settings JSON into a struct that starts out with its defaults. One reader per group
 * overwrites the fields it can read, while problems gather in the document and are collected at
 * the end as warnings. Text in memory and the named resource share that path. The JSON holds only
 * the name of the text styles, so the resource loader fetches them in a second step.
 */
#include "shell/settings_data.hpp"

#include "platform/files/data_limits.hpp"
#include "platform/json/json_reader.hpp"
#include "shell/resource_document.hpp"

namespace carpool {

namespace {

using platform::json::Document;
using platform::json::Value;

// The enumerations by their integer values, 0 to count - 1.
template <class E, int count>
std::optional<E> fromIndex(int value) {
    // The range check comes before the cast, so no value outside the enumeration gets through:
    // with count 2, 0 and 1 pass and 2 gives none. The count is written by hand at each call and
    // has to grow with its enumeration.
    if (value < 0 || value >= count) return std::nullopt;
    return static_cast<E>(value);
}

void readRelease(const Value& g, SettingsData::ReleaseSettings& out) {
    // Without an object the whole group keeps its defaults; the other group readers begin the same
    // way.
    if (!g.object()) return;
    // This list and the reads below name the same fields and have to change together.
    g.onlyFields(
        {"buildType", "privacyPolicyTitle", "privacyPolicyURL", "privacyPolicyDescription"});
    using BuildType = SettingsData::ReleaseSettings::BuildType;
    g.readEnum("buildType", out.buildType, fromIndex<BuildType, 2>,
               "a BuildType (0 release or 1 development)");
    g.read("privacyPolicyTitle", out.privacyPolicyTitle);
    g.read("privacyPolicyURL", out.privacyPolicyURL);
    g.read("privacyPolicyDescription", out.privacyPolicyDescription);
}

void readLoad(const Value& g, SettingsData::LoadSettings& out) {
    if (!g.object()) return;
    g.onlyFields({"loadSaveData", "loadingType", "loadingStyle", "loadingColor"});
    using Load = SettingsData::LoadSettings;
    g.read("loadSaveData", out.loadSaveData);
    g.readEnum("loadingType", out.loadingType, fromIndex<Load::LoadingType, 2>,
               "a LoadingType (0 directly or 1 async)");
    g.readEnum("loadingStyle", out.loadingStyle, fromIndex<Load::LoadingStyle, 2>,
               "a LoadingStyle (0 black or 1 loadingScreen)");
    g.readColour("loadingColor", out.loadingColor);
}

void readOther(const Value& g, SettingsData::OtherSettings& out) {
    if (!g.object()) return;
    g.onlyFields({"haptics", "fadeTime", "timeDistance", "imageFadeInTime"});
    g.read("haptics", out.haptics);
    g.read("fadeTime", out.fadeTime);
    g.read("timeDistance", out.timeDistance);
    g.read("imageFadeInTime", out.imageFadeInTime);
}

// The name goes out through `textStyles` because the settings struct has room only for the loaded
// styles, not for their name.
void readUi(const Value& g, SettingsData::UISettings& out, std::string& textStyles) {
    if (!g.object()) return;
    g.onlyFields({"textStyles", "levelText", "includeCurrentLevel", "levelCompletedText",
                  "levelFailedText"});
    std::string styles;
    g.read("textStyles", styles);
    // A resource name, never a path out of the resources folder.
    if (styles.find("..") != std::string::npos || styles.starts_with('/')) {
        // Any ".." is refused, even inside a name such as "a..b", and so is a leading slash.
        // Clearing the name means that no styles are looked up, while the other UI fields are
        // still read.
        g.field("textStyles").problem("not a resource name: " + styles);
        styles.clear();
    }
    textStyles = styles;
    g.read("levelText", out.levelText);
    g.read("includeCurrentLevel", out.includeCurrentLevel);
    g.read("levelCompletedText", out.levelCompletedText);
    g.read("levelFailedText", out.levelFailedText);
}

SettingsRead settingsFromDocument(Document& document) {
    SettingsRead read;
    const Value root = document.root();
    if (root.object()) {
        root.onlyFields({"releaseSettings", "loadSettings", "otherSettings", "uiSettings"});
        readRelease(root.field("releaseSettings"), read.settings.releaseSettings);
        readLoad(root.field("loadSettings"), read.settings.loadSettings);
        readOther(root.field("otherSettings"), read.settings.otherSettings);
        readUi(root.field("uiSettings"), read.settings.uiSettings, read.textStyles);
    }
    // Taken last, because the readers above add their problems to the document as they go.
    read.warnings = document.problemLines();
    return read;
}

}  // namespace

// Touches no other resource: the styles' name is returned in the result and the styles themselves
// stay unloaded.
SettingsRead readSettingsData(std::string_view text, std::string_view file) {
    Document document = Document::parse(text, std::string(file));
    return settingsFromDocument(document);
}

SettingsData loadSettingsResource() {
    std::optional<Document> document = readResourceDocument(
        kSettingsResourceName, platform::limits::kMaxSettingsBytes, "using the default settings");
    if (!document) return SettingsData{};
    SettingsRead read = settingsFromDocument(*document);
    warnKeptDefaults(read.warnings);
    if (!read.textStyles.empty()) {
        // Can be null when the named resource cannot be read, so users of the settings have to
        // check the pointer even if a name was given.
        read.settings.uiSettings.textStyles = loadTextSettingsResource(read.textStyles);
    }
    return read.settings;
}

}  // namespace carpool
