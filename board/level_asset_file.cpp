#include "board/level_asset_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/core/json_kind.hpp"
#include "platform/image/png.hpp"

namespace carpool {

namespace {

using nlohmann::json;

struct AssetError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Names of the palette fields in file order, with the member each one fills.
struct PaletteEntry {
    const char* name;
    glm::vec4 LevelScriptable::*member;
};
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

std::string describe(const json& value) {
    return platform::describeJsonKind(value, true);
}

// Reads one JSON object's fields, each checked for its type; every message carries the
// file and the place ("field_bottom[3].x").
class Reader {
  public:
    explicit Reader(std::string_view file) : file_(file) {}

    [[noreturn]] void fail(const std::string& place, const std::string& problem) const {
        throw AssetError(file_ + ": " + (place.empty() ? "" : place + ": ") + problem);
    }

    // The object's fields must be exactly these.
    void expectFields(const json& object, const std::string& place,
                      std::initializer_list<const char*> names) const {
        if (!object.is_object()) {
            fail(place, "expected an object, found " + describe(object));
        }
        for (const char* name : names) {
            if (!object.contains(name)) {
                fail(place, std::string("missing field \"") + name + "\"");
            }
        }
        for (const auto& item : object.items()) {
            bool known = false;
            for (const char* name : names) {
                known = known || item.key() == name;
            }
            if (!known) {
                fail(place, "unknown field \"" + item.key() + "\"");
            }
        }
    }

    std::int32_t integer(const json& value, const std::string& place) const {
        if (!value.is_number_integer()) {
            fail(place, "expected an integer, found " + describe(value));
        }
        if (value.is_number_unsigned()) {
            if (value.get<std::uint64_t>() >
                static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
                fail(place, "integer " + value.dump() + " out of range");
            }
            return static_cast<std::int32_t>(value.get<std::uint64_t>());
        }
        const auto v = value.get<std::int64_t>();
        if (v < std::numeric_limits<std::int32_t>::min() ||
            v > std::numeric_limits<std::int32_t>::max()) {
            fail(place, "integer " + value.dump() + " out of range");
        }
        return static_cast<std::int32_t>(v);
    }

    ColorType color(const json& value, const std::string& place) const {
        const auto c = colorTypeFromInt(integer(value, place));
        if (!c) {
            fail(place, value.dump() + " is not a ColorType (0 or 4 to 12)");
        }
        return *c;
    }

    MechanicType mechanic(const json& value, const std::string& place) const {
        const auto m = mechanicTypeFromInt(integer(value, place));
        if (!m) {
            fail(place, value.dump() + " is not a MechanicType (0 to 4)");
        }
        return *m;
    }

    Design design(const json& value, const std::string& place) const {
        const auto d = designFromInt(integer(value, place));
        if (!d) {
            fail(place, value.dump() + " is not a Design (0 Stickman or 1 Car)");
        }
        return *d;
    }

    glm::vec4 rgba(const json& value, const std::string& place) const {
        if (!value.is_array() || value.size() != 4) {
            fail(place, "expected a colour [r, g, b, a], found " + describe(value));
        }
        glm::vec4 out(0.0f);
        for (int c = 0; c < 4; ++c) {
            const json& channel = value[static_cast<std::size_t>(c)];
            const std::string channelPlace = place + "[" + std::to_string(c) + "]";
            if (!channel.is_number()) {
                fail(channelPlace, "expected a number, found " + describe(channel));
            }
            const double v = channel.get<double>();
            if (!(v >= 0.0 && v <= 1.0)) {
                fail(channelPlace, channel.dump() + " is not between 0 and 1");
            }
            out[c] = static_cast<float>(v);
        }
        return out;
    }

    std::string text(const json& value, const std::string& place) const {
        if (!value.is_string()) {
            fail(place, "expected a string, found " + describe(value));
        }
        return value.get<std::string>();
    }

    const json& list(const json& value, const std::string& place) const {
        if (!value.is_array()) {
            fail(place, "expected a list, found " + describe(value));
        }
        return value;
    }

    std::vector<LevelScriptable::Field> fields(const json& value, const std::string& name) const {
        std::vector<LevelScriptable::Field> out;
        std::size_t index = 0;
        for (const json& entry : list(value, name)) {
            const std::string place = name + "[" + std::to_string(index++) + "]";
            expectFields(entry, place, {"x", "y", "fieldMechanicType", "fieldColorType"});
            LevelScriptable::Field f;
            f.x = integer(entry["x"], place + ".x");
            f.y = integer(entry["y"], place + ".y");
            f.fieldMechanicType =
                mechanic(entry["fieldMechanicType"], place + ".fieldMechanicType");
            f.fieldColorType = color(entry["fieldColorType"], place + ".fieldColorType");
            out.push_back(f);
        }
        return out;
    }

    std::vector<LevelScriptable::Tube> tubes(const json& value, const std::string& name) const {
        std::vector<LevelScriptable::Tube> out;
        std::size_t index = 0;
        for (const json& entry : list(value, name)) {
            const std::string place = name + "[" + std::to_string(index++) + "]";
            expectFields(entry, place, {"x", "y", "insideX", "insideY", "color"});
            LevelScriptable::Tube t;
            t.x = integer(entry["x"], place + ".x");
            t.y = integer(entry["y"], place + ".y");
            t.insideX = integer(entry["insideX"], place + ".insideX");
            t.insideY = integer(entry["insideY"], place + ".insideY");
            std::size_t k = 0;
            for (const json& c : list(entry["color"], place + ".color")) {
                t.color.push_back(color(c, place + ".color[" + std::to_string(k++) + "]"));
            }
            out.push_back(std::move(t));
        }
        return out;
    }

  private:
    std::string file_;
};

// nlohmann's messages open with a bracketed code that means nothing to a designer.
std::string plainJsonMessage(const std::string& what) {
    if (!what.empty() && what.front() == '[') {
        const auto close = what.find("] ");
        if (close != std::string::npos) {
            return what.substr(close + 2);
        }
    }
    return what;
}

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
        colors += (colors.empty() ? "" : ", ") + std::to_string(toInt(c));
    }
    return "{\"x\": " + std::to_string(t.x) + ", \"y\": " + std::to_string(t.y) +
           ", \"insideX\": " + std::to_string(t.insideX) +
           ", \"insideY\": " + std::to_string(t.insideY) + ", \"color\": [" + colors + "]}";
}

template <typename T, typename Format>
void writeList(std::ostringstream& out, const char* name, const std::vector<T>& items,
               Format format, bool last) {
    out << "  \"" << name << "\": [";
    for (std::size_t i = 0; i < items.size(); ++i) {
        out << (i == 0 ? "\n" : ",\n") << "    " << format(items[i]);
    }
    out << (items.empty() ? "]" : "\n  ]") << (last ? "\n" : ",\n");
}

}  // namespace

LevelAssetResult parseLevelAsset(std::string_view text, std::string_view fileName) {
    const Reader reader(fileName);
    try {
        json root;
        try {
            root = json::parse(text.begin(), text.end());
        } catch (const json::parse_error& e) {
            reader.fail("", "invalid JSON: " + plainJsonMessage(e.what()));
        }
        reader.expectFields(root, "",
                            {"design", "red", "orange", "yellow", "green", "blue", "purple", "pink",
                             "brown", "grey", "block", "multi", "empty", "spr_bottom", "spr_top",
                             "field_bottom", "field_top", "field_tube"});
        LevelScriptable level;
        level.design = reader.design(root["design"], "design");
        for (const PaletteEntry& entry : kPalette) {
            level.*entry.member = reader.rgba(root[entry.name], entry.name);
        }
        level.spr_bottom = reader.text(root["spr_bottom"], "spr_bottom");
        level.spr_top = reader.text(root["spr_top"], "spr_top");
        level.field_bottom = reader.fields(root["field_bottom"], "field_bottom");
        level.field_top = reader.fields(root["field_top"], "field_top");
        level.field_tube = reader.tubes(root["field_tube"], "field_tube");
        return LevelAssetResult{std::move(level), {}};
    } catch (const AssetError& e) {
        return LevelAssetResult{std::nullopt, e.what()};
    } catch (const json::exception& e) {
        // Not expected after the type checks above; reported rather than thrown.
        return LevelAssetResult{std::nullopt,
                                std::string(fileName) + ": " + plainJsonMessage(e.what())};
    }
}

LevelAssetResult readLevelAsset(const std::filesystem::path& file) {
    const std::string name = file.string();
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec)) {
        return LevelAssetResult{std::nullopt, name + ": is a folder, not a file"};
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return LevelAssetResult{std::nullopt, name + ": cannot open: " + std::strerror(errno)};
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        return LevelAssetResult{std::nullopt, name + ": cannot read the file"};
    }
    return parseLevelAsset(text, name);
}

std::string levelAssetToJson(const LevelScriptable& level) {
    std::ostringstream out;
    out << "{\n";
    out << "  \"design\": " << toInt(level.design) << ",\n";
    for (const PaletteEntry& entry : kPalette) {
        out << "  \"" << entry.name << "\": " << colorText(level.*entry.member) << ",\n";
    }
    out << "  \"spr_bottom\": "
        << json(level.spr_bottom).dump(-1, ' ', false, json::error_handler_t::replace) << ",\n";
    out << "  \"spr_top\": "
        << json(level.spr_top).dump(-1, ' ', false, json::error_handler_t::replace) << ",\n";
    writeList(out, "field_bottom", level.field_bottom, fieldText, false);
    writeList(out, "field_top", level.field_top, fieldText, false);
    writeList(out, "field_tube", level.field_tube, tubeText, true);
    out << "}\n";
    return out.str();
}

std::string writeLevelAsset(const std::filesystem::path& file, const LevelScriptable& level) {
    const std::string text = levelAssetToJson(level);
    const std::string name = file.string();
    const std::filesystem::path folder =
        file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    // The temporary file sits beside the target so the rename stays on one file system.
    std::string temp = (folder / ("." + file.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        return name + ": cannot create a temporary file: " + std::strerror(errno);
    }
    auto abandon = [&](const std::string& problem) {
        ::close(fd);
        ::unlink(temp.c_str());
        return name + ": " + problem;
    };
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return abandon(std::string("cannot write: ") + std::strerror(errno));
        }
        written += static_cast<std::size_t>(n);
    }
    // mkstemp makes the file private; an asset is an ordinary project file.
    (void)::fchmod(fd, 0644);
    if (::fsync(fd) != 0) {
        return abandon(std::string("cannot write: ") + std::strerror(errno));
    }
    if (::close(fd) != 0) {
        ::unlink(temp.c_str());
        return name + ": cannot write: " + std::strerror(errno);
    }
    if (::rename(temp.c_str(), name.c_str()) != 0) {
        const std::string problem = std::strerror(errno);
        ::unlink(temp.c_str());
        return name + ": cannot replace the file: " + problem;
    }
    return {};
}

std::filesystem::path levelImagePath(const std::filesystem::path& assetFile,
                                     const std::string& imagePath) {
    return assetFile.parent_path() / imagePath;
}

std::string decodeLevelImages(const std::filesystem::path& assetFile, LevelScriptable& level) {
    const std::array<const std::string*, 2> paths = {&level.spr_bottom, &level.spr_top};
    std::array<platform::PixelImage, 2> images;
    const std::array<const char*, 2> names = {"spr_bottom", "spr_top"};
    for (std::size_t i = 0; i < paths.size(); ++i) {
        if (paths[i]->empty()) {
            return assetFile.string() + ": " + names[i] + ": no image given";
        }
        const std::filesystem::path file = levelImagePath(assetFile, *paths[i]);
        platform::PngResult png = platform::loadPng(file);
        if (!png) {
            return file.string() + ": " + png.error;
        }
        images[i] = std::move(*png.image);
    }
    level.GetLevel(images[0], images[1]);
    return {};
}

}  // namespace carpool
