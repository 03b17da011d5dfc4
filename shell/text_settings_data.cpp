#include "shell/text_settings_data.hpp"

#include <nlohmann/json.hpp>

#include "platform/core/log.hpp"
#include "platform/core/resources.hpp"
#include "shell/json_fields.hpp"

namespace carpool {

const TextSettingsData::TextSettings* TextSettingsData::style(TextType type) const {
    switch (type) {
        case TextType::t1:
            return &t1;
        case TextType::t2:
            return &t2;
        case TextType::t3:
            return &t3;
        case TextType::t4:
            return &t4;
        case TextType::b1:
            return &b1;
        default:
            return nullptr;
    }
}

std::string_view textTypeName(TextType type) {
    switch (type) {
        case TextType::none:
            return "none";
        case TextType::t1:
            return "t1";
        case TextType::t2:
            return "t2";
        case TextType::t3:
            return "t3";
        case TextType::t4:
            return "t4";
        case TextType::b1:
            return "b1";
    }
    return "unknown";
}

namespace {

void readStyle(json_fields::Reader& in, const nlohmann::json& json, const char* name,
               TextSettingsData::TextSettings& out) {
    const nlohmann::json* g = in.group(json, name, "");
    if (!g) return;
    std::string where = name;
    if (const nlohmann::json* font = in.group(*g, "fontSettings", where)) {
        FontSettings settings;
        in.read(*font, "font", where + ".fontSettings", settings.font);
        in.read(*font, "fontScaleSize", where + ".fontSettings", settings.fontScaleSize);
        out.fontSettings = settings;
    }
    in.read(*g, "outline", where, out.outline);
    in.read(*g, "outlineEffectDistance", where, out.outlineEffectDistance);
    in.read(*g, "outlineEffectColor", where, out.outlineEffectColor);
    in.read(*g, "shadow", where, out.shadow);
    in.read(*g, "shadowEffectDistance", where, out.shadowEffectDistance);
    in.read(*g, "shadowEffectColor", where, out.shadowEffectColor);
}

}  // namespace

std::optional<TextSettingsData> textSettingsFromJson(const nlohmann::json& json,
                                                     std::string* problem) {
    json_fields::Reader in(problem);
    if (!json.is_object()) {
        in.fail("text styles", "expected an object");
        return std::nullopt;
    }
    TextSettingsData data;
    readStyle(in, json, "t1", data.t1);
    readStyle(in, json, "t2", data.t2);
    readStyle(in, json, "t3", data.t3);
    readStyle(in, json, "t4", data.t4);
    readStyle(in, json, "b1", data.b1);
    if (!in.ok()) return std::nullopt;
    return data;
}

std::shared_ptr<const TextSettingsData> loadTextSettingsResource(std::string_view name) {
    auto json = platform::resources::load(name);
    if (!json) return nullptr;
    std::string problem;
    auto data = textSettingsFromJson(*json, &problem);
    if (!data) {
        platform::log::warning(platform::resources::pathOf(name).string() + ": " + problem +
                               "; no text styles");
        return nullptr;
    }
    return std::make_shared<const TextSettingsData>(*data);
}

}  // namespace carpool
