#pragma once
// The authored values of the game scene, kept as data in assets/scenes/: the layout
// settings and slot list, the level selector's count and tutorials, the coin amount, the
// level list, the frames' places and the road's shape. Loading checks every value and
// the selection rules; each problem is one message naming the file and the place, and
// the value falls back (to its default, or to what keeps selection safe).

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "board/level_scriptable.hpp"
#include "platform/spline/sampled_path.hpp"
#include "platform/tween/float_curve.hpp"

namespace carpool {

struct SceneData {
    struct Settings {
        float fieldBotXDistance = 1.1f;
        float fieldBotYDistance = 1.1f;
        // At most this many times fieldBotYDistance between rows on a screen with height
        // to spare; 1: the rows keep their distance on every screen.
        float fieldBotYStretch = 1.0f;
        float fieldTopXDistance = 1.1f;
        float fieldTopYDistance = 1.1f;
        float fieldMiddleXDistance = 1.2f;
        glm::vec3 bottomFieldPosition{0.0f};
        glm::vec3 middleFieldPosition{0.0f};
        glm::vec3 topFieldPosition{0.0f};
        bool midToTop = false;
        std::vector<int> needLevels;  // one per slot, left to right
        platform::FloatCurve popupCurve;
    };
    struct Selector {
        int levelCount = 1;
        std::vector<int> tutorialLevels;
        bool spawn = true;
    };
    struct Road {
        bool closed = true;
        platform::CurveType type = platform::CurveType::Linear;
    };

    Settings settings;
    Selector selector;
    int coinEarnAmount = 10;
    // The level files in play order (entry k is level k + 1), as given by the list file.
    std::vector<std::filesystem::path> levelFiles;
    std::filesystem::path levelListFile;  // empty when the scene names none
    glm::vec3 borderBotPosition{0.0f};
    glm::vec3 borderTopPosition{0.0f};
    Road road;
};

struct SceneDataResult {
    SceneData data;
    // Every problem found, "<file>: <place>: <problem>". Values with a problem fell back.
    std::vector<std::string> errors;
    bool ok() const { return errors.empty(); }
};

// Reads scene values from JSON text with the field-by-field policy: a bad value keeps its
// default and is one message. `file` labels the messages and `assetsRoot` is the folder
// the level list's path is taken from.
SceneDataResult parseSceneData(std::string_view text, std::string_view file,
                               const std::filesystem::path& assetsRoot);
// Reads a scene file (through the file service, at most limits::kMaxSceneDataBytes). A
// file that cannot be read or parsed is one error and all defaults.
SceneDataResult loadSceneData(const std::filesystem::path& file,
                              const std::filesystem::path& assetsRoot);

// The level list: a JSON list of level files (or {"levels": [...]}), relative to the list's
// folder, at most limits::kMaxLevels. A bad entry is skipped with one message.
struct LevelListResult {
    std::vector<std::filesystem::path> files;
    std::vector<std::string> errors;
};
LevelListResult parseLevelList(std::string_view text, const std::filesystem::path& listFile);
LevelListResult readLevelList(const std::filesystem::path& listFile);

// The game scene's values: assets/scenes/game.json under the assets folder in use.
std::filesystem::path gameSceneDataPath();

// Reads every level of the list, in order. A level that cannot be read is a null entry
// and one message in `errors`.
std::vector<std::shared_ptr<LevelScriptable>> loadLevelList(
    const std::vector<std::filesystem::path>& files, std::vector<std::string>& errors);

}  // namespace carpool
