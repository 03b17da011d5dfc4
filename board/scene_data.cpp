#include "board/scene_data.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <optional>
#include <set>
#include <sstream>

#include "board/level_asset_file.hpp"
#include "platform/core/json_kind.hpp"
#include "platform/core/resources.hpp"

namespace carpool {
namespace {

using nlohmann::json;

std::string kindOf(const json& v) {
    return platform::describeJsonKind(v);
}

// Collects problems with their place; a value with a problem keeps its default.
class Checker {
  public:
    explicit Checker(std::string_view file) : file_(file) {}

    void error(const std::string& place, const std::string& problem) {
        errors_.push_back(file_ + ": " + place + ": " + problem);
    }
    std::vector<std::string> take() { return std::move(errors_); }

    // The object under `key`, or null when absent (or not an object, which is reported).
    const json* section(const json& parent, const char* key, const std::string& place) {
        auto it = parent.find(key);
        if (it == parent.end()) return nullptr;
        if (!it->is_object()) {
            error(place, "should be an object, found " + kindOf(*it));
            return nullptr;
        }
        return &*it;
    }

    // Names every key of `object` not in `known`: a misspelt key would else be ignored.
    void onlyKnown(const json& object, const std::string& place,
                   std::initializer_list<const char*> known) {
        for (auto it = object.begin(); it != object.end(); ++it) {
            bool found = std::any_of(known.begin(), known.end(),
                                     [&](const char* k) { return it.key() == k; });
            if (!found) error(place + "." + it.key(), "unknown field");
        }
    }

    void readFloat(const json& object, const char* key, const std::string& place, float& out) {
        auto it = object.find(key);
        if (it == object.end()) return;
        auto value = number(*it, place + "." + key);
        if (value) out = *value;
    }

    void readInt(const json& object, const char* key, const std::string& place, int& out) {
        auto it = object.find(key);
        if (it == object.end()) return;
        auto value = integer(*it, place + "." + key);
        if (value) out = *value;
    }

    void readBool(const json& object, const char* key, const std::string& place, bool& out) {
        auto it = object.find(key);
        if (it == object.end()) return;
        if (!it->is_boolean()) {
            error(place + "." + key, "should be true or false, found " + kindOf(*it));
            return;
        }
        out = it->get<bool>();
    }

    void readVec3(const json& object, const char* key, const std::string& place, glm::vec3& out) {
        auto it = object.find(key);
        if (it == object.end()) return;
        const std::string where = place + "." + key;
        if (!it->is_array() || it->size() != 3) {
            error(where, "should be a list of three numbers [x, y, z], found " + kindOf(*it));
            return;
        }
        glm::vec3 v{0.0f};
        for (int i = 0; i < 3; ++i) {
            auto c =
                number((*it)[static_cast<std::size_t>(i)], where + "[" + std::to_string(i) + "]");
            if (!c) return;
            v[i] = *c;
        }
        out = v;
    }

    std::optional<float> number(const json& v, const std::string& where) {
        if (!v.is_number()) {
            error(where, "should be a number, found " + kindOf(v));
            return std::nullopt;
        }
        double d = v.get<double>();
        if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) {
            error(where, "is out of range");
            return std::nullopt;
        }
        return static_cast<float>(d);
    }

    std::optional<int> integer(const json& v, const std::string& where) {
        if (!v.is_number_integer()) {
            error(where, "should be an integer, found " + kindOf(v));
            return std::nullopt;
        }
        if (v.is_number_unsigned() ? v.get<std::uint64_t>() > std::numeric_limits<int>::max()
                                   : (v.get<std::int64_t>() > std::numeric_limits<int>::max() ||
                                      v.get<std::int64_t>() < std::numeric_limits<int>::min())) {
            error(where, "is out of range");
            return std::nullopt;
        }
        return static_cast<int>(v.get<std::int64_t>());
    }

    const std::string& file() const { return file_; }

  private:
    std::string file_;
    std::vector<std::string> errors_;
};

// {"keys": [[time, value], ...]}, keys in any order.
void readCurve(Checker& c, const json& s, const std::string& place, platform::FloatCurve& out) {
    auto it = s.find("popupCurve");
    if (it == s.end()) return;
    const std::string where = place + ".popupCurve";
    if (!it->is_object() || !it->contains("keys") || !(*it)["keys"].is_array()) {
        c.error(where, "should be {\"keys\": [[time, value], ...]}, found " + kindOf(*it));
        return;
    }
    c.onlyKnown(*it, where, {"keys"});
    platform::FloatCurve curve;
    const json& keys = (*it)["keys"];
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const std::string at = where + ".keys[" + std::to_string(i) + "]";
        const json& key = keys[i];
        if (!key.is_array() || key.size() != 2) {
            c.error(at, "should be [time, value], found " + kindOf(key));
            return;
        }
        auto time = c.number(key[0], at + "[0]");
        auto value = c.number(key[1], at + "[1]");
        if (!time || !value) return;
        curve.addKey(*time, *value);
    }
    out = std::move(curve);
}

void readSettings(Checker& c, const json& s, SceneData::Settings& out) {
    const std::string place = "SettingsScript";
    c.onlyKnown(s, place,
                {"fieldBotXDistance", "fieldBotYDistance", "fieldTopXDistance", "fieldTopYDistance",
                 "fieldMiddleXDistance", "bottomFieldPosition", "middleFieldPosition",
                 "topFieldPosition", "midToTop", "midfields", "popupCurve"});
    c.readFloat(s, "fieldBotXDistance", place, out.fieldBotXDistance);
    c.readFloat(s, "fieldBotYDistance", place, out.fieldBotYDistance);
    c.readFloat(s, "fieldTopXDistance", place, out.fieldTopXDistance);
    c.readFloat(s, "fieldTopYDistance", place, out.fieldTopYDistance);
    c.readFloat(s, "fieldMiddleXDistance", place, out.fieldMiddleXDistance);
    c.readVec3(s, "bottomFieldPosition", place, out.bottomFieldPosition);
    c.readVec3(s, "middleFieldPosition", place, out.middleFieldPosition);
    c.readVec3(s, "topFieldPosition", place, out.topFieldPosition);
    c.readBool(s, "midToTop", place, out.midToTop);
    readCurve(c, s, place, out.popupCurve);

    auto it = s.find("midfields");
    if (it == s.end()) {
        c.error(place + ".midfields", "missing: the board needs at least one parking slot");
        return;
    }
    if (!it->is_array()) {
        c.error(place + ".midfields", "should be a list of slots, found " + kindOf(*it));
        return;
    }
    for (std::size_t i = 0; i < it->size(); ++i) {
        const std::string where = place + ".midfields[" + std::to_string(i) + "]";
        const json& slot = (*it)[i];
        if (!slot.is_object()) {
            c.error(where, "should be an object {\"needLevel\": N}, found " + kindOf(slot));
            continue;
        }
        c.onlyKnown(slot, where, {"needLevel"});
        int needLevel = 0;
        c.readInt(slot, "needLevel", where, needLevel);
        out.needLevels.push_back(needLevel);
    }
    if (out.needLevels.empty())
        c.error(place + ".midfields", "is empty: the board needs at least one parking slot");
}

void readSelector(Checker& c, const json& s, SceneData::Selector& out) {
    const std::string place = "LevelSpawnManager";
    c.onlyKnown(s, place, {"levelCount", "tutorialLevels", "spawn"});
    int count = out.levelCount;
    c.readInt(s, "levelCount", place, count);
    if (count < 1) {
        c.error(place + ".levelCount", std::to_string(count) + " is below 1; 1 is used");
        count = 1;
    }
    out.levelCount = count;
    c.readBool(s, "spawn", place, out.spawn);
    auto it = s.find("tutorialLevels");
    if (it == s.end()) return;
    if (!it->is_array()) {
        c.error(place + ".tutorialLevels",
                "should be a list of level numbers, found " + kindOf(*it));
        return;
    }
    for (std::size_t i = 0; i < it->size(); ++i) {
        auto n = c.integer((*it)[i], place + ".tutorialLevels[" + std::to_string(i) + "]");
        if (n) out.tutorialLevels.push_back(*n);
    }
}

std::vector<std::filesystem::path> readLevelListFile(Checker& c, const std::string& place,
                                                     const std::filesystem::path& listFile) {
    std::vector<std::filesystem::path> files;
    std::ifstream in(listFile, std::ios::binary);
    if (!in) {
        c.error(place, listFile.string() + " cannot be read");
        return files;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    json list = json::parse(buffer.str(), nullptr, false);
    if (list.is_discarded()) {
        c.error(place, listFile.string() + " is not valid JSON");
        return files;
    }
    const json* entries = &list;
    if (list.is_object() && list.contains("levels")) entries = &list["levels"];
    if (!entries->is_array()) {
        c.error(place, listFile.string() + " should hold a list of level files");
        return files;
    }
    for (std::size_t i = 0; i < entries->size(); ++i) {
        const json& e = (*entries)[i];
        if (!e.is_string() || e.get<std::string>().empty()) {
            c.error(place, listFile.string() + ": entry " + std::to_string(i) +
                               " should be a file name, found " + kindOf(e));
            continue;
        }
        files.push_back(listFile.parent_path() / e.get<std::string>());
    }
    return files;
}

void readController(Checker& c, const json& s, SceneData& out,
                    const std::filesystem::path& assetsRoot) {
    const std::string place = "GameManager";
    c.onlyKnown(s, place, {"coinEarnAmount", "levelList"});
    c.readInt(s, "coinEarnAmount", place, out.coinEarnAmount);
    auto it = s.find("levelList");
    if (it == s.end()) {
        c.error(place + ".levelList", "missing: the game needs a list of levels");
        return;
    }
    if (!it->is_string()) {
        c.error(place + ".levelList",
                "should be the path of the level list file, found " + kindOf(*it));
        return;
    }
    out.levelFiles =
        readLevelListFile(c, place + ".levelList", assetsRoot / it->get<std::string>());
    if (out.levelFiles.empty()) c.error(place + ".levelList", "holds no levels");
}

void readPlacement(Checker& c, const json& root, const char* key, glm::vec3& out) {
    if (const json* s = c.section(root, key, key)) {
        c.onlyKnown(*s, key, {"position"});
        c.readVec3(*s, "position", key, out);
    }
}

// The selection rules: at least one level outside the tutorials, and no level number
// beyond the level list. Broken values fall back so selection stays inside the list.
void checkSelection(Checker& c, SceneData& d) {
    auto& sel = d.selector;
    const int available = static_cast<int>(d.levelFiles.size());
    if (available > 0 && sel.levelCount > available) {
        c.error("LevelSpawnManager.levelCount",
                std::to_string(sel.levelCount) + " is more than the " + std::to_string(available) +
                    " levels of the level list; " + std::to_string(available) + " is used");
        sel.levelCount = available;
    }
    if (static_cast<int>(sel.tutorialLevels.size()) >= sel.levelCount) {
        c.error("LevelSpawnManager.tutorialLevels",
                std::to_string(sel.tutorialLevels.size()) +
                    " tutorial levels leave none to loop over with levelCount " +
                    std::to_string(sel.levelCount) + "; no level is taken as a tutorial");
        sel.tutorialLevels.clear();
    }
    std::set<int> seen;
    for (std::size_t i = 0; i < sel.tutorialLevels.size(); ++i) {
        int n = sel.tutorialLevels[i];
        const std::string where = "LevelSpawnManager.tutorialLevels[" + std::to_string(i) + "]";
        if (n < 1 || n > sel.levelCount)
            c.error(where, "level " + std::to_string(n) + " is not between 1 and levelCount " +
                               std::to_string(sel.levelCount));
        else if (!seen.insert(n).second)
            c.error(where, "level " + std::to_string(n) + " is listed twice");
    }
}

}  // namespace

SceneDataResult parseSceneData(const json& root, std::string_view file,
                               const std::filesystem::path& assetsRoot) {
    SceneDataResult result;
    Checker c(file);
    if (!root.is_object()) {
        c.error("(top)", "should be an object, found " + kindOf(root));
        result.errors = c.take();
        return result;
    }
    c.onlyKnown(
        root, "(top)",
        {"SettingsScript", "LevelSpawnManager", "GameManager", "borderBot", "borderTop", "road"});
    if (const json* s = c.section(root, "SettingsScript", "SettingsScript"))
        readSettings(c, *s, result.data.settings);
    else
        c.error("SettingsScript", "missing: the board needs at least one parking slot");
    if (const json* s = c.section(root, "LevelSpawnManager", "LevelSpawnManager"))
        readSelector(c, *s, result.data.selector);
    if (const json* s = c.section(root, "GameManager", "GameManager"))
        readController(c, *s, result.data, assetsRoot);
    else
        c.error("GameManager", "missing: the game needs a list of levels");
    readPlacement(c, root, "borderBot", result.data.borderBotPosition);
    readPlacement(c, root, "borderTop", result.data.borderTopPosition);
    if (const json* s = c.section(root, "road", "road")) {
        c.onlyKnown(*s, "road", {"closed", "type"});
        c.readBool(*s, "closed", "road", result.data.road.closed);
        if (auto t = s->find("type"); t != s->end()) {
            if (*t == "linear")
                result.data.road.type = platform::CurveType::Linear;
            else if (*t == "catmullRom")
                result.data.road.type = platform::CurveType::CatmullRom;
            else
                c.error("road.type", "should be \"linear\" or \"catmullRom\", found " + t->dump());
        }
    }
    checkSelection(c, result.data);
    result.errors = c.take();
    return result;
}

SceneDataResult loadSceneData(const std::filesystem::path& file,
                              const std::filesystem::path& assetsRoot) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        SceneDataResult result;
        result.errors.push_back(file.string() + ": cannot be read");
        return result;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    json root = json::parse(buffer.str(), nullptr, false);
    if (root.is_discarded()) {
        SceneDataResult result;
        result.errors.push_back(file.string() + ": not valid JSON");
        return result;
    }
    return parseSceneData(root, file.string(), assetsRoot);
}

std::filesystem::path gameSceneDataPath() {
    return platform::assets::path("scenes/game.json");
}

std::vector<std::shared_ptr<LevelScriptable>> loadLevelList(
    const std::vector<std::filesystem::path>& files, std::vector<std::string>& errors) {
    std::vector<std::shared_ptr<LevelScriptable>> levels;
    for (const auto& file : files) {
        LevelAssetResult read = readLevelAsset(file);
        if (read) {
            levels.push_back(std::make_shared<LevelScriptable>(std::move(*read.level)));
        } else {
            errors.push_back(read.error);
            levels.push_back(nullptr);
        }
    }
    return levels;
}

}  // namespace carpool
