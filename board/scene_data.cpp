/*
 * Turns scene JSON and level-list JSON into plain structs with a list of problem lines. The parse
 * and load functions differ only in where their Document comes from; both hand it to fromDocument
 * or listFromDocument. The section readers report through the Value they hold, so problems gather
 * in the Document and are collected once at the end. Reading a scene also reads the level list it
 * names, through a second Document whose lines are appended to the scene's own.
 */
#include "board/scene_data.hpp"

#include <set>

#include "board/level_asset_file.hpp"
#include "platform/core/resources.hpp"
#include "platform/files/data_limits.hpp"
#include "platform/json/json_reader.hpp"

namespace carpool {
namespace {

using platform::json::Document;
using platform::json::Value;
namespace limits = platform::limits;

// A path named in a data file stays below the folder it is taken from: relative, and no
// ".." part.
bool staysBelow(const std::filesystem::path& path) {
    if (path.is_absolute() || path.has_root_name()) return false;
    for (const auto& part : path) {
        // Compared part by part, so "a/../b" is refused while a name such as "a..b" passes.
        if (part == "..") return false;
    }
    return true;
}

// {"keys": [[time, value], ...]}, keys in any order; one bad key keeps the whole default.
void readCurve(const Value& v, platform::FloatCurve& out) {
    if (!v.object()) return;
    v.onlyFields({"keys"});
    if (!v.requireFields({"keys"})) return;
    const auto keys = v.field("keys").list(limits::kMaxCurveKeys);
    if (!keys) return;
    // Keys go into a local curve first. If the third key is bad, the two already added are dropped
    // with it and `out` keeps its default.
    platform::FloatCurve curve;
    for (const Value& key : *keys) {
        const auto pair = key.vec2();
        if (!pair) return;
        curve.addKey(pair->x, pair->y);
    }
    out = std::move(curve);
}

// Each value is read on its own, so a bad distance does not stop the ones after it. The slot list
// comes last because its checks return from the function and would skip any read placed below
// them.
void readSettings(const Value& s, SceneData::Settings& out) {
    if (!s.present()) {
        s.problem("missing: the board needs at least one parking slot");
        return;
    }
    if (!s.object()) return;
    s.onlyFields({"fieldBotXDistance", "fieldBotYDistance", "fieldBotYStretch", "fieldTopXDistance",
                  "fieldTopYDistance", "fieldMiddleXDistance", "bottomFieldPosition",
                  "middleFieldPosition", "topFieldPosition", "midToTop", "midfields",
                  "popupCurve"});
    s.read("fieldBotXDistance", out.fieldBotXDistance);
    s.read("fieldBotYDistance", out.fieldBotYDistance);
    s.read("fieldBotYStretch", out.fieldBotYStretch);
    s.read("fieldTopXDistance", out.fieldTopXDistance);
    s.read("fieldTopYDistance", out.fieldTopYDistance);
    s.read("fieldMiddleXDistance", out.fieldMiddleXDistance);
    s.read("bottomFieldPosition", out.bottomFieldPosition);
    s.read("middleFieldPosition", out.middleFieldPosition);
    s.read("topFieldPosition", out.topFieldPosition);
    s.read("midToTop", out.midToTop);
    readCurve(s.field("popupCurve"), out.popupCurve);

    // needLevels starts empty, so there is no default slot to fall back on and a missing list has
    // to be reported here.
    const Value midfields = s.field("midfields");
    if (!midfields.present()) {
        midfields.problem("missing: the board needs at least one parking slot");
        return;
    }
    const auto slots = midfields.list(limits::kMaxSlots);
    if (!slots) return;
    for (const Value& slot : *slots) {
        if (!slot.object()) continue;
        slot.onlyFields({"needLevel"});
        // An object without a usable needLevel still adds a slot, with level 0. An element that is
        // not an object adds none.
        int needLevel = 0;
        slot.read("needLevel", needLevel);
        out.needLevels.push_back(needLevel);
    }
    // Also true for a list such as [1, 2], which has elements but no object among them.
    if (out.needLevels.empty()) {
        midfields.problem("is empty: the board needs at least one parking slot");
    }
}

void readSelector(const Value& s, SceneData::Selector& out) {
    if (!s.object()) return;
    s.onlyFields({"levelCount", "tutorialLevels", "spawn"});
    // Read into a local so that the message can show the authored number: -3 is reported as -3 and
    // stored as 1. LevelSpawnManager divides by the size of a list built from this count, so it
    // must not reach 0.
    int count = out.levelCount;
    s.read("levelCount", count);
    if (count < 1) {
        s.field("levelCount").problem(std::to_string(count) + " is below 1; 1 is used");
        count = 1;
    }
    out.levelCount = count;
    s.read("spawn", out.spawn);
    if (const auto tutorials = s.field("tutorialLevels").list(limits::kMaxLevels)) {
        for (const Value& n : *tutorials) {
            // Only values that are not integers are dropped here. Range and duplicates wait for
            // checkSelection, because levelCount may still be lowered to the length of the level
            // list.
            if (const auto level = n.integer()) out.tutorialLevels.push_back(*level);
        }
    }
}

// Fills the coin amount and the level files. The list file's own problems go to listErrors, since
// they belong to another Document and already name that file. On each early return levelFiles
// stays empty, which checkSelection takes as no known upper bound for levelCount.
void readController(const Value& s, SceneData& out, const std::filesystem::path& assetsRoot,
                    std::vector<std::string>& listErrors) {
    if (!s.present()) {
        s.problem("missing: the game needs a list of levels");
        return;
    }
    if (!s.object()) return;
    s.onlyFields({"coinEarnAmount", "levelList"});
    s.read("coinEarnAmount", out.coinEarnAmount);
    const Value listPath = s.field("levelList");
    if (!listPath.present()) {
        listPath.problem("missing: the game needs a list of levels");
        return;
    }
    const auto path = listPath.text();
    if (!path) return;
    if (!staysBelow(*path)) {
        listPath.problem("\"" + *path + "\" is not a path inside the assets folder");
        return;
    }
    // Stored before the list is read, so it names the file even when no level comes out of it.
    out.levelListFile = assetsRoot / *path;
    LevelListResult list = readLevelList(out.levelListFile);
    out.levelFiles = std::move(list.files);
    listErrors = std::move(list.errors);
    // A list whose entries were all refused ends here too, so the scene gets this problem besides
    // the list file's own lines.
    if (out.levelFiles.empty()) listPath.problem("holds no levels");
}

void readPlacement(const Value& s, glm::vec3& out) {
    if (!s.object()) return;
    s.onlyFields({"position"});
    s.read("position", out);
}

void readRoad(const Value& s, SceneData::Road& out) {
    if (!s.object()) return;
    s.onlyFields({"closed", "type"});
    s.read("closed", out.closed);
    const Value type = s.field("type");
    if (const auto name = type.text()) {
        if (*name == "linear") {
            out.type = platform::CurveType::Linear;
        } else if (*name == "catmullRom") {
            out.type = platform::CurveType::CatmullRom;
        } else {
            // The match is exact, case included. For any other name out.type keeps its value,
            // Linear by default.
            type.problem("expected \"linear\" or \"catmullRom\", found \"" + *name + "\"");
        }
    }
}

// The selection rules: at least one level outside the tutorials, and no level number
// beyond the level list. Broken values fall back so selection stays inside the list.
void checkSelection(const Value& root, SceneData& d) {
    const Value selector = root.field("LevelSpawnManager");
    auto& sel = d.selector;
    const int available = static_cast<int>(d.levelFiles.size());
    // With a list of 10 files, a levelCount of 12 becomes 10. With no files the count is left
    // alone, since lowering it to 0 would break the minimum of 1 set by readSelector.
    if (available > 0 && sel.levelCount > available) {
        selector.field("levelCount")
            .problem(std::to_string(sel.levelCount) + " is more than the " +
                     std::to_string(available) + " levels of the level list; " +
                     std::to_string(available) + " is used");
        sel.levelCount = available;
    }
    const Value tutorials = selector.field("tutorialLevels");
    // Compared after levelCount has its final value. A list shorter than levelCount cannot remove
    // every level from the loop: with 5 levels, 4 tutorials leave at least one, while 5 entries
    // are cleared. Clearing also leaves the loop below nothing to report.
    if (static_cast<int>(sel.tutorialLevels.size()) >= sel.levelCount) {
        tutorials.problem(std::to_string(sel.tutorialLevels.size()) +
                          " tutorial levels leave none to loop over with levelCount " +
                          std::to_string(sel.levelCount) + "; no level is taken as a tutorial");
        sel.tutorialLevels.clear();
    }
    std::set<int> seen;
    for (std::size_t i = 0; i < sel.tutorialLevels.size(); ++i) {
        const int n = sel.tutorialLevels[i];
        // Reported only; the entry stays in the list. LevelSpawnManager erases a tutorial from its
        // play order only when it finds the number there.
        if (n < 1 || n > sel.levelCount) {
            tutorials.item(i).problem("level " + std::to_string(n) +
                                      " is not between 1 and levelCount " +
                                      std::to_string(sel.levelCount));
        } else if (!seen.insert(n).second) {
            tutorials.item(i).problem("level " + std::to_string(n) + " is listed twice");
        }
    }
}

// The order of the calls matters: readSelector sets levelCount and readController sets levelFiles,
// and checkSelection compares the two. A root that is not an object skips all of it and leaves
// every value at its default.
SceneDataResult fromDocument(Document& document, const std::filesystem::path& assetsRoot) {
    SceneDataResult result;
    std::vector<std::string> listErrors;
    const Value root = document.root();
    if (root.object()) {
        root.onlyFields({"SettingsScript", "LevelSpawnManager", "GameManager", "borderBot",
                         "borderTop", "road"});
        readSettings(root.field("SettingsScript"), result.data.settings);
        readSelector(root.field("LevelSpawnManager"), result.data.selector);
        readController(root.field("GameManager"), result.data, assetsRoot, listErrors);
        readPlacement(root.field("borderBot"), result.data.borderBotPosition);
        readPlacement(root.field("borderTop"), result.data.borderTopPosition);
        readRoad(root.field("road"), result.data.road);
        checkSelection(root, result.data);
    }
    // Taken after checkSelection, which still adds problems to the document.
    result.errors = document.problemLines();
    result.errors.insert(result.errors.end(), listErrors.begin(), listErrors.end());
    return result;
}

LevelListResult listFromDocument(Document& document, const std::filesystem::path& listFile) {
    LevelListResult result;
    Value entries = document.root();
    // Both shapes end with `entries` standing for the list itself, so the loop below serves either
    // one.
    if (entries.isObject()) {  // {"levels": [...]}
        entries.onlyFields({"levels"});
        entries = entries.field("levels");
        if (!entries.present()) entries.problem("missing: the list of level files");
    }
    if (const auto items = entries.list(limits::kMaxLevels)) {
        for (const Value& item : *items) {
            const auto name = item.text();
            if (!name) continue;
            if (name->empty()) {
                item.problem("is empty, not a file name");
                continue;
            }
            // A refused entry leaves no gap, so later files move up: in ["a.json", "../b.json",
            // "c.json"] the last one becomes level 2.
            if (!staysBelow(*name)) {
                item.problem("\"" + *name + "\" is not a file inside the list's folder");
                continue;
            }
            // Joined to the list's own folder, not the assets root: "one.json" named in
            // scenes/list.json gives scenes/one.json.
            result.files.push_back(listFile.parent_path() / *name);
        }
    }
    result.errors = document.problemLines();
    return result;
}

}  // namespace

SceneDataResult parseSceneData(std::string_view text, std::string_view file,
                               const std::filesystem::path& assetsRoot) {
    Document document = Document::parse(text, std::string(file));
    return fromDocument(document, assetsRoot);
}

SceneDataResult loadSceneData(const std::filesystem::path& file,
                              const std::filesystem::path& assetsRoot) {
    // A failed read is not handled apart: fromDocument runs in any case, and the failure comes out
    // among the document's problem lines.
    Document document = Document::read(file, limits::kMaxSceneDataBytes);
    return fromDocument(document, assetsRoot);
}

// listFile is not opened here. It labels the messages and gives the folder that the entries are
// joined to.
LevelListResult parseLevelList(std::string_view text, const std::filesystem::path& listFile) {
    Document document = Document::parse(text, listFile.string());
    return listFromDocument(document, listFile);
}

LevelListResult readLevelList(const std::filesystem::path& listFile) {
    Document document = Document::read(listFile, limits::kMaxLevelListBytes);
    return listFromDocument(document, listFile);
}

std::filesystem::path gameSceneDataPath() {
    return platform::assets::path("scenes/game.json");
}

// Reads every file at once, where LevelList::fromFiles waits until a level is asked for. Messages
// are appended, so what `errors` already holds is kept.
std::vector<std::shared_ptr<LevelScriptable>> loadLevelList(
    const std::vector<std::filesystem::path>& files, std::vector<std::string>& errors) {
    std::vector<std::shared_ptr<LevelScriptable>> levels;
    for (const auto& file : files) {
        LevelAssetResult read = readLevelAsset(file);
        if (read) {
            levels.push_back(std::make_shared<LevelScriptable>(std::move(*read.level)));
        } else {
            errors.insert(errors.end(), read.errors.begin(), read.errors.end());
            // The null holds the failed level's place. Without it every later level would move
            // down by one number and no longer line up with `files`.
            levels.push_back(nullptr);
        }
    }
    return levels;
}

}  // namespace carpool
