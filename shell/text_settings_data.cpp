/*
 * Reads the five named text styles from JSON and finds one by its type. Each style is filled in
 * place over its defaults, so a bad or absent field costs only itself, and the document's problems
 * become the warnings. The loader hands the result out as a shared read-only object, or null when
 * there is no document to read.
 */
#include "shell/text_settings_data.hpp"

#include "platform/files/data_limits.hpp"
#include "platform/json/json_reader.hpp"
#include "shell/resource_document.hpp"

namespace carpool {

// The pointer leads into this object and is valid only as long as it lives. `none` and values
// outside the enumeration give null, which callers must handle.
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

// The switch has no default, so a compiler can warn when a new type lacks a name; "unknown" is
// left for integers cast to the enumeration. The views are of literals and stay valid.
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

using platform::json::Document;
using platform::json::Value;

void readStyle(const Value& g, TextSettingsData::TextSettings& out) {
    if (!g.object()) return;
    g.onlyFields({"fontSettings", "outline", "outlineEffectDistance", "outlineEffectColor",
                  "shadow", "shadowEffectDistance", "shadowEffectColor"});
    const Value font = g.field("fontSettings");
    // Without this object the style's font settings are left as they were. With one they are
    // replaced as a whole: if it gives only "font", the scale is the FontSettings default.
    if (font.object()) {
        font.onlyFields({"font", "fontScaleSize"});
        FontSettings settings;
        font.read("font", settings.font);
        font.read("fontScaleSize", settings.fontScaleSize);
        out.fontSettings = settings;
    }
    g.read("outline", out.outline);
    g.read("outlineEffectDistance", out.outlineEffectDistance);
    g.readColour("outlineEffectColor", out.outlineEffectColor);
    g.read("shadow", out.shadow);
    g.read("shadowEffectDistance", out.shadowEffectDistance);
    g.readColour("shadowEffectColor", out.shadowEffectColor);
}

TextSettingsRead textStylesFromDocument(Document& document) {
    TextSettingsRead read;
    const Value root = document.root();
    if (root.object()) {
        root.onlyFields({"t1", "t2", "t3", "t4", "b1"});
        // An absent style leaves its member at the defaults, so `style` still returns a usable
        // pointer for it.
        readStyle(root.field("t1"), read.styles.t1);
        readStyle(root.field("t2"), read.styles.t2);
        readStyle(root.field("t3"), read.styles.t3);
        readStyle(root.field("t4"), read.styles.t4);
        readStyle(root.field("b1"), read.styles.b1);
    }
    read.warnings = document.problemLines();
    return read;
}

}  // namespace

TextSettingsRead readTextSettingsData(std::string_view text, std::string_view file) {
    Document document = Document::parse(text, std::string(file));
    return textStylesFromDocument(document);
}

std::shared_ptr<const TextSettingsData> loadTextSettingsResource(std::string_view name) {
    std::optional<Document> document =
        readResourceDocument(name, platform::limits::kMaxTextStylesBytes, "no text styles");
    // Null means that no document could be had. One with bad fields still gives an object, with
    // defaults in their place.
    if (!document) return nullptr;
    TextSettingsRead read = textStylesFromDocument(*document);
    warnKeptDefaults(read.warnings);
    return std::make_shared<const TextSettingsData>(read.styles);
}

}  // namespace carpool
