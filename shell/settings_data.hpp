#pragma once
// The framework settings asset "SettingsData": release, loading, other and UI groups with
// their constructor defaults, and its reading from the JSON resource of that name.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <glm/vec4.hpp>
#include <nlohmann/json_fwd.hpp>

#include "shell/text_settings_data.hpp"

namespace carpool {

struct SettingsData {
    struct ReleaseSettings {
        enum class BuildType : int { release = 0, development = 1 };
        BuildType buildType = BuildType::development;
        std::string privacyPolicyTitle;
        std::string privacyPolicyURL;
        std::string privacyPolicyDescription;
    };
    struct LoadSettings {
        enum class LoadingType : int { directly = 0, async = 1 };
        enum class LoadingStyle : int { black = 0, loadingScreen = 1 };
        bool loadSaveData = true;
        LoadingType loadingType = LoadingType::directly;
        LoadingStyle loadingStyle = LoadingStyle::black;
        glm::vec4 loadingColor{0.0f, 0.0f, 0.0f, 1.0f};
    };
    struct OtherSettings {
        bool haptics = true;
        float fadeTime = 0.375f;
        float timeDistance = 0.5f;
        float imageFadeInTime = 0.25f;
    };
    struct UISettings {
        // The text-style asset the settings refer to; empty when none is set.
        std::shared_ptr<const TextSettingsData> textStyles;
        std::string levelText = "LEVEL";
        bool includeCurrentLevel = false;
        std::string levelCompletedText = "COMPLETED!";
        std::string levelFailedText = "FAILED!";
    };

    ReleaseSettings releaseSettings;
    LoadSettings loadSettings;
    OtherSettings otherSettings;
    UISettings uiSettings;
};

// The resource name the settings are looked up under.
inline constexpr const char* kSettingsResourceName = "SettingsData";

// Reads settings from JSON. Absent fields keep their defaults; a field of the wrong kind
// or an unknown enumeration value makes the whole document unusable (none, with the
// reason in `problem`). "uiSettings.textStyles" names a text-style resource; it is
// loaded through `loadTextStyles` when given.
std::optional<SettingsData> settingsFromJson(const nlohmann::json& json, std::string* problem);

// The "SettingsData" resource, or the constructor defaults with one warning line naming
// the file when it is missing, malformed or of the wrong shape.
SettingsData loadSettingsResource();

}  // namespace carpool
