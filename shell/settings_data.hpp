#pragma once
// The framework settings asset "SettingsData": release, loading, other and UI groups with
// their constructor defaults, and its reading from the JSON resource of that name.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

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

// Settings read from JSON text field by field: an absent field keeps its default, and so
// does a bad one, with one warning naming the file and the place. A mistyped fade time
// must not reset the build type (a release build would show the developer button).
struct SettingsRead {
    SettingsData settings;
    // "uiSettings.textStyles": the text-style resource named, empty for none.
    std::string textStyles;
    std::vector<std::string> warnings;
};
SettingsRead readSettingsData(std::string_view text, std::string_view file);

// The "SettingsData" resource with the text styles it names. A file that is missing or
// not JSON gives the constructor defaults with one warning naming it; each bad field is
// one warning and keeps its default.
SettingsData loadSettingsResource();

}  // namespace carpool
