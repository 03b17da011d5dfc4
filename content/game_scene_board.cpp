/*
 * Reads the game scene's values and turns them into the objects of the board. The values come
 * through a cache that lasts for the process and is checked against the stamps of the files behind
 * it. buildBoardScene creates the objects and connects them to the GameManager, and
 * buildGameSceneBoard runs both steps, laying the caller's options over the loaded setup in
 * between. The frames and the road exist before the controller that points to them, while the
 * camera is looked up only when rows are spaced.
 */
#include "content/game_scene_board.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <system_error>

#include "board/border_script.hpp"
#include "board/game_manager.hpp"
#include "board/level_spawn_manager.hpp"
#include "board/settings_script.hpp"
#include "cars/car_touch.hpp"
#include "cars/pathfinder.hpp"
#include "content/board_camera.hpp"
#include "content/board_templates.hpp"
#include "content/car_template.hpp"
#include "content/scene_parts.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/resources.hpp"
#include "platform/spline/spline_road.hpp"
#include "platform/ui/ui_components.hpp"

namespace carpool {

namespace {

// What identifies one version of a file without reading it.
struct FileStamp {
    std::filesystem::file_time_type written{};
    std::uintmax_t size = 0;
    // False when the file could not be stamped. Two such stamps compare equal, so a missing file
    // counts as unchanged until it appears.
    bool exists = false;
    bool operator==(const FileStamp&) const = default;
};

FileStamp stampOf(const std::filesystem::path& file) {
    std::error_code ec;
    FileStamp stamp;
    stamp.written = std::filesystem::last_write_time(file, ec);
    // An error at either query gives the empty stamp, so a time without its size is not returned.
    if (ec) return {};
    stamp.size = std::filesystem::file_size(file, ec);
    if (ec) return {};
    stamp.exists = true;
    return stamp;
}

// The game scene's values as last read, with the stamps of the two files they came from.
struct SceneDataRead {
    std::filesystem::path sceneFile;
    std::filesystem::path assetsRoot;
    FileStamp scene;
    FileStamp list;
    SceneDataResult result;
};

// The reference points into the static cache, whose contents the next reload replaces; a caller
// copies what it needs to keep.
const SceneDataResult& gameSceneData() {
    static std::optional<SceneDataRead> last;
    const std::filesystem::path sceneFile = gameSceneDataPath();
    const std::filesystem::path& root = platform::assets::root();
    // A hit needs the same two paths as well as equal stamps, so a changed assets root forces a
    // new read. When the scene names no level list, the scene file's stamp alone decides.
    if (last && last->sceneFile == sceneFile && last->assetsRoot == root &&
        last->scene == stampOf(sceneFile) &&
        (last->result.data.levelListFile.empty() ||
         last->list == stampOf(last->result.data.levelListFile)))
        return last->result;
    // Braced values are evaluated from left to right, so the scene file is stamped before it is
    // read. A write between the two leaves an older stamp with the newer values, which costs one
    // extra read next time; the other order could keep old values under a new stamp.
    SceneDataRead read{sceneFile, root, stampOf(sceneFile), {}, loadSceneData(sceneFile, root)};
    // The list's path is known only from the scene data, so its stamp has to wait until that is
    // loaded.
    if (!read.result.data.levelListFile.empty())
        read.list = stampOf(read.result.data.levelListFile);
    last = std::move(read);
    return last->result;
}

}  // namespace

BoardSceneSetup loadBoardSceneSetup() {
    BoardSceneSetup setup;
    const SceneDataResult& read = gameSceneData();
    // The errors are kept with the cached result, so they are logged on each call, even when
    // nothing was read again.
    for (const std::string& e : read.errors) platform::log::error(e);
    // A copy, so a caller can change its setup without altering the cache.
    setup.data = read.data;
    setup.levels = LevelList::fromFiles(setup.data.levelFiles);
    return setup;
}

GameManager& buildBoardScene(platform::Engine& engine, const BoardSceneSetup& setup) {
    const SceneData& data = setup.data;

    auto& settingsObject = engine.createObject("Settings");
    auto& settings = settingsObject.addComponent<SettingsScript>();
    settings.fieldBotXDistance = data.settings.fieldBotXDistance;
    settings.fieldBotYDistance = data.settings.fieldBotYDistance;
    settings.fieldBotYStretch = data.settings.fieldBotYStretch;
    settings.fieldTopXDistance = data.settings.fieldTopXDistance;
    settings.fieldTopYDistance = data.settings.fieldTopYDistance;
    settings.fieldMiddleXDistance = data.settings.fieldMiddleXDistance;
    settings.bottomFieldPosition = data.settings.bottomFieldPosition;
    settings.middleFieldPosition = data.settings.middleFieldPosition;
    settings.topFieldPosition = data.settings.topFieldPosition;
    settings.midToTop = data.settings.midToTop;
    settings.popupCurve = data.settings.popupCurve;
    for (int needLevel : data.settings.needLevels) settings.midfields.push_back({needLevel});

    auto& selector = engine.createObject("LevelSpawnManager").addComponent<LevelSpawnManager>();
    selector.SetLevelCount(data.selector.levelCount);
    selector.tutorialLevels = data.selector.tutorialLevels;
    selector.spawn = data.selector.spawn;

    auto& borderBot = templates::frame(engine, nullptr, "BorderBot");
    // The frame has no parent, so its local position is also its position in the world.
    borderBot.transform.setLocalPosition(data.borderBotPosition);
    auto& borderTop = templates::frame(engine, nullptr, "BorderTop");
    borderTop.transform.setLocalPosition(data.borderTopPosition);

    auto& road = engine.createObject("Road").addComponent<platform::SplineRoad>();
    road.setClosed(data.road.closed);
    road.setType(data.road.type);

    // The grid path search the cars ask for their way out.
    engine.createObject("Pathfinder").addComponent<Pathfinder>();

    platform::GameObject& controllerObject = engine.createObject("GameManager");
    auto& controller = controllerObject.addComponent<GameManager>();
    // A finger's touch picks the car it most plausibly meant.
    controllerObject.addComponent<CarTouch>();
    controller.levelList = setup.levels;
    controller.currentLevel = setup.authoredLevel;
    // Without an authored level the flag becomes false, so the controller is not told to keep a
    // null level.
    controller.keepCurrentLevel = setup.keepAuthoredLevel && setup.authoredLevel;
    controller.borderBot = borderBot.getComponent<BorderScript>();
    controller.borderTop = borderTop.getComponent<BorderScript>();
    controller.spline = &road;
    // Rows spaced for the screen the level starts on, by the camera that will frame them
    // (made with the scene's other parts, after this).
    controller.rowDistanceFor = [&engine](const LevelScriptable& level, float rowDistance) {
        // Searched for on each call, not stored; with no camera in the scene the given distance
        // comes back unchanged. The lambda holds the engine by reference, so the engine must
        // outlive the controller.
        const BoardCamera* fitting = engine.findFirst<BoardCamera>();
        return fitting ? fitting->rowDistanceFor(level, rowDistance) : rowDistance;
    };
    controller.pref_field = templates::groundTile;
    controller.pref_fieldTop = templates::topTile;
    controller.pref_middleField = templates::slot;
    controller.pref_clickable = carTemplate();
    controller.pref_collectable = templates::passenger;
    controller.coinEarnAmount = data.coinEarnAmount;
    return controller;
}

void buildGameSceneBoard(platform::Engine& engine, const GameSceneOptions& options,
                         CoinLabels coinLabels) {
    BoardSceneSetup setup = loadBoardSceneSetup();
    // Replaces the values only: setup.levels was already filled from the loaded scene's files and
    // stays as it is.
    if (options.sceneData) setup.data = *options.sceneData;
    // This is how the level set by DailyRun::PrepareScene reaches the board. The flag must go with
    // it, or the saved progress could pick a numbered level instead.
    if (options.level) {
        setup.authoredLevel = options.level;
        setup.keepAuthoredLevel = true;
    }
    GameManager& controller = buildBoardScene(engine, setup);
    // The labels belong to the shell's panels, so the shell has to be built before this call for
    // the controller to write into them.
    controller.txtCoin = coinLabels.balance;
    controller.txtWinPanelCoin = coinLabels.won;
    controller.txtLoseReason = coinLabels.loseReason;
}

}  // namespace carpool
