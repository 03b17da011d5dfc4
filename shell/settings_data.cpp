#include "shell/settings_data.hpp"

#include <nlohmann/json.hpp>

#include "platform/core/log.hpp"
#include "platform/core/resources.hpp"
#include "shell/json_fields.hpp"

namespace carpool {

std::optional<SettingsData> settingsFromJson(const nlohmann::json& json, std::string* problem) {
    json_fields::Reader in(problem);
    if (!json.is_object()) {
        in.fail("settings", "expected an object");
        return std::nullopt;
    }
    SettingsData s;
    std::string textStyles;
    if (const auto* g = in.group(json, "releaseSettings", "")) {
        in.readEnum(*g, "buildType", "releaseSettings", 2, s.releaseSettings.buildType);
        in.read(*g, "privacyPolicyTitle", "releaseSettings", s.releaseSettings.privacyPolicyTitle);
        in.read(*g, "privacyPolicyURL", "releaseSettings", s.releaseSettings.privacyPolicyURL);
        in.read(*g, "privacyPolicyDescription", "releaseSettings",
                s.releaseSettings.privacyPolicyDescription);
    }
    if (const auto* g = in.group(json, "loadSettings", "")) {
        in.read(*g, "loadSaveData", "loadSettings", s.loadSettings.loadSaveData);
        in.readEnum(*g, "loadingType", "loadSettings", 2, s.loadSettings.loadingType);
        in.readEnum(*g, "loadingStyle", "loadSettings", 2, s.loadSettings.loadingStyle);
        in.read(*g, "loadingColor", "loadSettings", s.loadSettings.loadingColor);
    }
    if (const auto* g = in.group(json, "otherSettings", "")) {
        in.read(*g, "haptics", "otherSettings", s.otherSettings.haptics);
        in.read(*g, "fadeTime", "otherSettings", s.otherSettings.fadeTime);
        in.read(*g, "timeDistance", "otherSettings", s.otherSettings.timeDistance);
        in.read(*g, "imageFadeInTime", "otherSettings", s.otherSettings.imageFadeInTime);
    }
    if (const auto* g = in.group(json, "uiSettings", "")) {
        in.read(*g, "textStyles", "uiSettings", textStyles);
        in.read(*g, "levelText", "uiSettings", s.uiSettings.levelText);
        in.read(*g, "includeCurrentLevel", "uiSettings", s.uiSettings.includeCurrentLevel);
        in.read(*g, "levelCompletedText", "uiSettings", s.uiSettings.levelCompletedText);
        in.read(*g, "levelFailedText", "uiSettings", s.uiSettings.levelFailedText);
    }
    // A resource name, never a path out of the resources folder.
    if (in.ok() && (textStyles.find("..") != std::string::npos || textStyles.starts_with('/')))
        in.fail("uiSettings.textStyles", "not a resource name: " + textStyles);
    if (!in.ok()) return std::nullopt;
    if (!textStyles.empty()) s.uiSettings.textStyles = loadTextSettingsResource(textStyles);
    return s;
}

SettingsData loadSettingsResource() {
    // resources::load writes the warning for a missing or malformed file itself.
    auto json = platform::resources::load(kSettingsResourceName);
    if (!json) return SettingsData{};
    std::string problem;
    auto settings = settingsFromJson(*json, &problem);
    if (!settings) {
        platform::log::warning(platform::resources::pathOf(kSettingsResourceName).string() + ": " +
                               problem + "; using the default settings");
        return SettingsData{};
    }
    return *settings;
}

}  // namespace carpool
