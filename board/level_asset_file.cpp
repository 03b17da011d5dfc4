/*
 * Turns level assets into LevelScriptable values and back, and fills a level's lists from its two
 * images. For reading, LevelReader walks the document's root value and gathers a level while the
 * document collects the problems; fromDocument then hands out the level only if there were none.
 * Writing builds the JSON text by hand, so that each list entry gets its own line, and passes it
 * to an atomic file write. The kPalette table drives both directions, so a colour is read and
 * written under the same name. Image decoding is separate: reading an asset never opens its
 * images.
 */
#include "board/level_asset_file.hpp"

#include <array>
#include <cstdint>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/files/data_limits.hpp"
#include "platform/files/file_service.hpp"
#include "platform/image/png.hpp"
#include "platform/json/json_reader.hpp"

namespace carpool {

namespace {

using nlohmann::json;
using platform::json::Value;
namespace limits = platform::limits;

// Names of the palette fields in file order, with the member each one fills.
struct PaletteEntry {
    // The JSON key, used as it stands for reading and for writing.
    const char* name;
    glm::vec4 LevelScriptable::*member;
};
// The order here is the order of the colours in written files. A new colour needs its name in both
// field lists of LevelReader::read too: with an entry only here, levelAssetToJson would write a
// key that the reader then refuses as unknown.
constexpr std::array<PaletteEntry, 12> kPalette = {{
    {"red", &LevelScriptable::red},
    {"orange", &LevelScriptable::orange},
    {"yellow", &LevelScriptable::yellow},
    {"green", &LevelScriptable::green},
    {"blue", &LevelScriptable::blue},
    {"purple", &LevelScriptable::purple},
    {"pink", &LevelScriptable::pink},
    {"brown", &LevelScriptable::brown},
    {"grey", &LevelScriptable::grey},
    {"block", &LevelScriptable::block},
    {"multi", &LevelScriptable::multi},
    {"empty", &LevelScriptable::empty},
}};

// Shared by the readers of cells and of tube colours, so both describe the accepted numbers in the
// same words.
constexpr const char* kColorTypes = "a ColorType (0 or 4 to 12)";

// For colours that are bare list items and have no named field to read into; the caller chooses
// what stands in for a bad one.
std::optional<ColorType> colorType(const Value& v) {
    return v.enumeration<ColorType>(colorTypeFromInt, kColorTypes);
}

// Reads every field, each checked; a problem leaves the field at its default and is kept,
// so one pass lists them all. Lists longer than a level may hold are refused unread.
class LevelReader {
  public:
    // The returned level may be partly defaults, and nothing in it tells so. It is usable only
    // once the document is known to hold no problems, which fromDocument checks.
    LevelScriptable read(const Value& root) {
        if (!root.object()) return level_;
        // Required and allowed names are the same set, so an object must have exactly these keys.
        // A misspelt key breaks both rules: the right name is missing and the wrong one is
        // unknown.
        root.requireFields({"design", "red", "orange", "yellow", "green", "blue", "purple", "pink",
                            "brown", "grey", "block", "multi", "empty", "spr_bottom", "spr_top",
                            "field_bottom", "field_top", "field_tube"});
        root.onlyFields({"design", "red", "orange", "yellow", "green", "blue", "purple", "pink",
                         "brown", "grey", "block", "multi", "empty", "spr_bottom", "spr_top",
                         "field_bottom", "field_top", "field_tube"});
        root.readEnum("design", level_.design, designFromInt, "a Design (0 Stickman or 1 Car)");
        for (const PaletteEntry& entry : kPalette) {
            root.readColour(entry.name, level_.*entry.member);
        }
        root.read("spr_bottom", level_.spr_bottom);
        root.read("spr_top", level_.spr_top);
        // The two lists share one entry format and differ only in how many entries they may hold:
        // grid cells here, column places for field_top.
        level_.field_bottom = fields(root.field("field_bottom"), limits::kMaxGridCells);
        level_.field_top = fields(root.field("field_top"), limits::kMaxTopPlaces);
        level_.field_tube = tubes(root.field("field_tube"));
        return level_;
    }

  private:
    // Reads a list of cells or places. A refused list gives an empty result, which looks the same
    // as a list with no entries; the recorded problem is what tells them apart.
    static std::vector<LevelScriptable::Field> fields(const Value& list, int maxItems) {
        std::vector<LevelScriptable::Field> out;
        const auto entries = list.list(static_cast<std::size_t>(maxItems));
        if (!entries) return out;
        out.reserve(entries->size());
        for (const Value& entry : *entries) {
            LevelScriptable::Field f;
            if (entry.object()) {
                entry.requireFields({"x", "y", "fieldMechanicType", "fieldColorType"});
                entry.onlyFields({"x", "y", "fieldMechanicType", "fieldColorType"});
                entry.read("x", f.x);
                entry.read("y", f.y);
                entry.readEnum("fieldMechanicType", f.fieldMechanicType, mechanicTypeFromInt,
                               "a MechanicType (0 to 4)");
                entry.readEnum("fieldColorType", f.fieldColorType, colorTypeFromInt, kColorTypes);
            }
            // Appended even when the entry was no object or had bad fields, so the result has one
            // item for each entry and the loop goes on to check the rest.
            out.push_back(f);
        }
        return out;
    }

    static std::vector<LevelScriptable::Tube> tubes(const Value& list) {
        std::vector<LevelScriptable::Tube> out;
        const auto entries = list.list(limits::kMaxTubes);
        if (!entries) return out;
        for (const Value& entry : *entries) {
            LevelScriptable::Tube t;
            if (entry.object()) {
                entry.requireFields({"x", "y", "insideX", "insideY", "color"});
                entry.onlyFields({"x", "y", "insideX", "insideY", "color"});
                entry.read("x", t.x);
                entry.read("y", t.y);
                entry.read("insideX", t.insideX);
                entry.read("insideY", t.insideY);
                // The colour list has its own limit, apart from the number of tubes. If it is
                // refused, the tube stays with no colours and the other tubes are still read.
                if (const auto colours = entry.field("color").list(limits::kMaxTubeCars)) {
                    for (const Value& c : *colours) {
                        // A bad colour becomes Null rather than being dropped, so later colours
                        // keep their positions in the tube.
                        t.color.push_back(colorType(c).value_or(ColorType::Null));
                    }
                }
            }
            out.push_back(std::move(t));
        }
        return out;
    }

    LevelScriptable level_;
};

std::string colorText(glm::vec4 c) {
    return "[" + shortestFloat(c.r) + ", " + shortestFloat(c.g) + ", " + shortestFloat(c.b) + ", " +
           shortestFloat(c.a) + "]";
}

std::string fieldText(const LevelScriptable::Field& f) {
    return "{\"x\": " + std::to_string(f.x) + ", \"y\": " + std::to_string(f.y) +
           ", \"fieldMechanicType\": " + std::to_string(toInt(f.fieldMechanicType)) +
           ", \"fieldColorType\": " + std::to_string(toInt(f.fieldColorType)) + "}";
}

std::string tubeText(const LevelScriptable::Tube& t) {
    std::string colors;
    for (ColorType c : t.color) {
        // The separator goes before every item but the first: colours 4 and 5 give "4, 5", and no
        // colours leave the text empty, written as [].
        colors += (colors.empty() ? "" : ", ") + std::to_string(toInt(c));
    }
    return "{\"x\": " + std::to_string(t.x) + ", \"y\": " + std::to_string(t.y) +
           ", \"insideX\": " + std::to_string(t.insideX) +
           ", \"insideY\": " + std::to_string(t.insideY) + ", \"color\": [" + colors + "]}";
}

// Writes one top-level list through the given entry formatter. An empty list stays on one line as
// []; otherwise each entry has its own line. `last` leaves out the comma after the closing
// bracket, since JSON allows none before the final brace.
template <typename T, typename Format>
void writeList(std::ostringstream& out, const char* name, const std::vector<T>& items,
               Format format, bool last) {
    out << "  \"" << name << "\": [";
    for (std::size_t i = 0; i < items.size(); ++i) {
        out << (i == 0 ? "\n" : ",\n") << "    " << format(items[i]);
    }
    out << (items.empty() ? "]" : "\n  ]") << (last ? "\n" : ",\n");
}

// The strict policy: any problem refuses the asset, and every problem is listed.
LevelAssetResult fromDocument(platform::json::Document& document) {
    // The reading must come before the problems are asked for: the field checks add to the
    // document as they run, so asking earlier would miss them and let a bad level through.
    LevelScriptable level = LevelReader().read(document.root());
    LevelAssetResult result;
    result.unreadable = document.unread();
    result.errors = document.problemLines();
    if (result.errors.empty()) {
        result.level = std::move(level);
    }
    // Line breaks go only between the problems, so the joined text has none at its end and callers
    // add their own.
    for (const std::string& line : result.errors) {
        result.error += (result.error.empty() ? "" : "\n") + line;
    }
    return result;
}

}  // namespace

LevelAssetResult parseLevelAsset(std::string_view text, std::string_view fileName) {
    platform::json::Document document =
        platform::json::Document::parse(text, std::string(fileName));
    return fromDocument(document);
}

LevelAssetResult readLevelAsset(const std::filesystem::path& file) {
    platform::json::Document document =
        platform::json::Document::read(file, limits::kMaxLevelAssetBytes);
    return fromDocument(document);
}

std::string levelAssetToJson(const LevelScriptable& level) {
    std::ostringstream out;
    out << "{\n";
    out << "  \"design\": " << toInt(level.design) << ",\n";
    for (const PaletteEntry& entry : kPalette) {
        out << "  \"" << entry.name << "\": " << colorText(level.*entry.member) << ",\n";
    }
    // The JSON library quotes and escapes the path, so quotes and backslashes in it keep the file
    // valid. With the replace handler, bytes that are not valid UTF-8 become the replacement
    // character; the default handler would throw.
    out << "  \"spr_bottom\": "
        << json(level.spr_bottom).dump(-1, ' ', false, json::error_handler_t::replace) << ",\n";
    out << "  \"spr_top\": "
        << json(level.spr_top).dump(-1, ' ', false, json::error_handler_t::replace) << ",\n";
    writeList(out, "field_bottom", level.field_bottom, fieldText, false);
    writeList(out, "field_top", level.field_top, fieldText, false);
    // Must stay the final field, as it is the one written without a comma. A field added after it
    // has to take over the `last` flag.
    writeList(out, "field_tube", level.field_tube, tubeText, true);
    out << "}\n";
    return out.str();
}

std::string writeLevelAsset(const std::filesystem::path& file, const LevelScriptable& level) {
    const std::string problem = platform::files::writeFileAtomically(file, levelAssetToJson(level));
    return problem.empty() ? problem : file.string() + ": " + problem;
}

std::filesystem::path levelImagePath(const std::filesystem::path& assetFile,
                                     const std::string& imagePath) {
    // An absolute image path replaces the folder, as the path operator / does. For the asset
    // levels/a.json, the image img/b.png gives levels/img/b.png.
    return assetFile.parent_path() / imagePath;
}

std::string decodeLevelImages(const std::filesystem::path& assetFile, LevelScriptable& level) {
    // The arrays in this function run in parallel: index 0 is the bottom image and index 1 the top
    // one, for path, pixels, name and size limit alike.
    const std::array<const std::string*, 2> paths = {&level.spr_bottom, &level.spr_top};
    std::array<platform::PixelImage, 2> images;
    const std::array<const char*, 2> names = {"spr_bottom", "spr_top"};
    // One pixel per cell or place: an image larger than a level may be is refused before
    // its pixels are decoded.
    const std::array<platform::limits::ImageLimits, 2> sizes = {limits::kBottomImage,
                                                                limits::kTopImage};
    for (std::size_t i = 0; i < paths.size(); ++i) {
        if (paths[i]->empty()) {
            return assetFile.string() + ": " + names[i] + ": no image given";
        }
        const std::filesystem::path file = levelImagePath(assetFile, *paths[i]);
        platform::PngResult png = platform::loadPng(file, sizes[i]);
        if (!png) {
            return file.string() + ": " + png.error;
        }
        images[i] = std::move(*png.image);
    }
    // Reached only when both images have loaded. Decoding inside the loop would leave the level
    // half changed if the second image failed.
    level.GetLevel(images[0], images[1]);
    return {};
}

}  // namespace carpool
