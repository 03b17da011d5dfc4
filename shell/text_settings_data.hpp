#pragma once
// The text-style asset: five named styles (font, size scale, outline and shadow) that
// text labels pick by their text type, and its reading from a JSON resource.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json_fwd.hpp>

namespace carpool {

enum class TextType : int { none = 0, t1 = 1, t2 = 2, t3 = 3, t4 = 4, b1 = 5 };

struct FontSettings {
    std::string font;  // font asset name; empty means no font is set
    float fontScaleSize = 1.0f;
};

struct TextSettingsData {
    struct TextSettings {
        std::optional<FontSettings> fontSettings;
        bool outline = false;
        glm::vec2 outlineEffectDistance{2.0f, 2.0f};
        glm::vec4 outlineEffectColor{0.0f, 0.0f, 0.0f, 1.0f};
        bool shadow = false;
        glm::vec2 shadowEffectDistance{0.0f, -5.0f};
        glm::vec4 shadowEffectColor{0.0f, 0.0f, 0.0f, 1.0f};
    };

    TextSettings t1;
    TextSettings t2;
    TextSettings t3;
    TextSettings t4;
    TextSettings b1;

    // The style of a text type; nullptr for `none` and unknown values.
    const TextSettings* style(TextType type) const;
};

std::string_view textTypeName(TextType type);

// Reads a text-style asset from JSON; none (with the reason in `problem`) when a field has
// the wrong kind.
std::optional<TextSettingsData> textSettingsFromJson(const nlohmann::json& json,
                                                     std::string* problem);

// The named text-style resource, or none with one warning line naming the file when it is
// missing or malformed.
std::shared_ptr<const TextSettingsData> loadTextSettingsResource(std::string_view name);

}  // namespace carpool
