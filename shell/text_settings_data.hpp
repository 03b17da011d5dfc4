#pragma once
// The text-style asset: five named styles (font, size scale, outline and shadow) that
// text labels pick by their text type, and its reading from a JSON resource.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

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

// A text-style asset read from JSON text field by field: an absent field keeps its
// default, and so does a bad one, with one warning naming the file and the place.
struct TextSettingsRead {
    TextSettingsData styles;
    std::vector<std::string> warnings;
};
TextSettingsRead readTextSettingsData(std::string_view text, std::string_view file);

// The named text-style resource; none, with one warning naming the file, when it is
// missing or not JSON. Each bad field is one warning and keeps its default.
std::shared_ptr<const TextSettingsData> loadTextSettingsResource(std::string_view name);

}  // namespace carpool
