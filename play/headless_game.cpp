/*
 * Plays the game without a player at the screen: it runs the engine frame by frame, presses
 * buttons and cars through pointer events, and reads the results from the game's own state and
 * log. After construction, startUp reaches the game scene, pressPlay starts the level, tapCell or
 * touch play it, and nextLevel goes on through the end panel once the level has ended. Each new
 * board passes through watchBoard, which resets the outcome and listens for the level's end.
 * Frames are run through step, so the frame limit and the observer cover all of these calls.
 */
#include "play/headless_game.hpp"

#include <algorithm>
#include <limits>
#include <set>
#include <vector>

#include "board/game_manager.hpp"
#include "board/settings_script.hpp"
#include "cars/car_touch.hpp"
#include "cars/clickable_object.hpp"
#include "cars/waypoint.hpp"
#include "content/board_rest.hpp"
#include "content/hint/hint_script.hpp"
#include "content/scenes.hpp"
#include "platform/audio/audio.hpp"
#include "platform/core/game_object.hpp"
#include "platform/input/tap_router.hpp"
#include "platform/render/data/camera.hpp"
#include "platform/ui/ui_layout.hpp"
#include "platform/ui/ui_raycast.hpp"
#include "play/tap_list.hpp"
#include "shell/button_click.hpp"
#include "shell/fade_script.hpp"
#include "shell/kivo.hpp"
#include "shell/panel_manager.hpp"
#include "shell/save_file.hpp"
#include "shell/save_keeper.hpp"

namespace carpool::play {

namespace {

// Start-up and the menu take well under a second; a run that needs more is stuck.
constexpr long long kStartFrames = 60 * 60;
// Taps land in the lower part of a car's body, above the ground tile.
constexpr float kTapHeight = 0.3f;

// Paths start at the object of the panel that holds the button, not at the scene root. When a path
// no longer matches the scene, the lookup gives null and the caller reports failure.
const char* const kPlayButton = "pan_safeArea/PlayButton";
const char* const kHintButton = "pan_safeArea/HintButton";
const char* const kNextButton = "pan_safeArea/NextButton/Button";
const char* const kRetryButton = "pan_safeArea/RetryButton/Button";

// The object counts as inside itself, and null (a raycast that hit nothing) gives false.
bool isInside(const platform::GameObject* object, const platform::GameObject& ancestor) {
    for (; object; object = object->parent())
        if (object == &ancestor) return true;
    return false;
}

PanelTypeHolder* panelOf(PanelType type) {
    if (!PanelManager::manager) return nullptr;
    for (PanelTypeHolder* panel : PanelManager::manager->allPanels)
        if (panel && panel->panelType == type) return panel;
    return nullptr;
}

// The state of every car that a tap can change.
struct CarsSnapshot {
    // Any one of the three marks is enough, so a car stays in this set from its departure until it
    // is parked or full.
    std::set<const ClickableObject*> departed;
    std::set<const ClickableObject*> shaking;

    // Taken before and after a tap; a car found only in the later snapshot is one the tap changed.
    explicit CarsSnapshot(const GameManager& board) {
        for (const ClickableObject* car : board.clickables) {
            if (car->myParkField || car->isFull || car->atPark) departed.insert(car);
            if (car->IsCantClickAnimationPlaying()) shaking.insert(car);
        }
    }
};

}  // namespace

std::string_view tapResultName(TapResult result) {
    switch (result) {
        case TapResult::Departed:
            return "departed";
        case TapResult::Refused:
            return "refused";
        case TapResult::NoPath:
            return "no path";
        case TapResult::Full:
            return "full";
        case TapResult::Nothing:
            break;
    }
    return "nothing";
}

// Nothing is thrown on failure: the first problem stays in setupError_ and startUp returns it. The
// engine is built even then, so the other methods have one to work with.
HeadlessGame::HeadlessGame(Options options) {
    resetShellState();
    GameManager::canPlayHaptic = false;
    dataDir_ = options.dataDir;
    if (dataDir_.empty()) {
        temporary_ = TemporaryFolder::create("carpool-play");
        if (temporary_) {
            dataDir_ = temporary_->path();
        } else {
            setupError_ = "cannot make a temporary folder for the save file";
        }
    }
    device_ = std::make_unique<platform::HeadlessDevice>(dataDir_);
    // The check runs even after an earlier problem, but its message is kept only when there is
    // none yet.
    if (std::optional<std::string> refused = SaveKeeper::RefuseSecondCopy();
        refused && setupError_.empty()) {
        setupError_ = *refused;
        folderHeldElsewhere_ = true;
    }
    engine_ = std::make_unique<platform::Engine>();
    driver_ = std::make_unique<platform::HeadlessDriver>(*engine_);
    platform::attachDevice(*engine_);
    platform::attachAudio(*engine_);
    registerScenes(*engine_, GameSceneOptions{options.level, options.sceneData});
    // Skipped after any problem, so a save folder that another copy holds is not written to.
    if (setupError_.empty() && options.levelNumber) setupError_ = prepareSave(*options.levelNumber);
}

// Takes things down in the reverse of the order they were built in. A temporary save folder is a
// member, so it outlasts this body and the device that uses it.
HeadlessGame::~HeadlessGame() {
    // The scene goes first: its teardown may still read the shell's state.
    driver_.reset();
    engine_.reset();
    device_.reset();
    resetShellState();
    GameManager::canPlayHaptic = false;
}

std::string HeadlessGame::logSoundsTo(const std::filesystem::path& file) {
    if (file.empty()) return {};
    const std::string problem = device_->audio.logTo(file);
    return problem.empty() ? problem
                           : "cannot write the audio log " + file.string() + ": " + problem;
}

void HeadlessGame::setLevel(std::shared_ptr<LevelScriptable> level,
                            std::optional<SceneData> sceneData) {
    // The scene's builder is registered anew; the start-up builds from the latest one.
    registerScenes(*engine_, GameSceneOptions{std::move(level), std::move(sceneData)});
}

// Level numbers count from 1 and the save counts from 0, so level 5 is stored as 4. The existing
// record is loaded first so that its other values survive the rewrite.
std::string HeadlessGame::prepareSave(int levelNumber) {
    const std::filesystem::path& file = Kivo::Hide::savePath();
    if (file.empty()) return "no folder for the save file";
    SaveData record = loadSaveFile(file);
    record.level = levelNumber - 1;
    if (!writeSaveFile(file, record)) return "cannot write the save file " + file.string();
    return {};
}

long long HeadlessGame::framesRun() const {
    return engine_->time().frameCount;
}

// Without a limit this is the largest possible count, so callers can compare it with a tap's cost
// without a special case. The clamp gives 0 when the limit is already behind.
long long HeadlessGame::framesLeft() const {
    if (!frameLimit_) return std::numeric_limits<long long>::max();
    return std::max(0LL, *frameLimit_ - framesRun());
}

// The limit counts frames since the engine began, start-up included, not frames of the current
// level. False means that no frame was run; the observer sees the state after a frame.
bool HeadlessGame::step() {
    if (frameLimit_ && framesRun() >= *frameLimit_) return false;
    driver_->step();
    if (frameObserver_) frameObserver_();
    return true;
}

// The condition is tested before the first frame, so one that already holds costs nothing, and
// again after the last. From frame 10 with maxFrames 2, frames 11 and 12 run and the condition
// gets its last test at 12. With neither maxFrames nor a frame limit, only the condition ends the
// loop.
bool HeadlessGame::runUntil(const std::function<bool()>& condition,
                            std::optional<long long> maxFrames) {
    const long long giveUp = maxFrames ? framesRun() + *maxFrames : 0;
    while (!condition()) {
        if (maxFrames && framesRun() >= giveUp) return false;
        if (!step()) return false;
    }
    return true;
}

// An empty string means success, here and in the other methods that return a problem. The extra
// step after the scene change runs the game scene's first frame before the board is looked at.
std::string HeadlessGame::startUp() {
    if (!setupError_.empty()) return setupError_;
    engine_->loadSceneImmediately(kStartScene);
    // The controller builds the board before the game scene's first frame.
    if (!runUntil([&] { return engine_->activeSceneIndex() == kGameScene; }, kStartFrames) ||
        !step())
        return "start-up did not reach the game scene";
    return watchBoard();
}

// Both halves of the wait are needed: GameManager::instance alone could still be the old board,
// and an expired old board alone does not mean that a new one exists.
std::string HeadlessGame::awaitReload() {
    // The old board goes at the end of the frame that loads the new scene, whose
    // controller builds its board before its first frame.
    const bool loaded =
        runUntil([&] { return platform::expired(board_) && GameManager::instance; }, kStartFrames);
    if (!loaded || !step()) return "the game scene was not loaded again";
    return watchBoard();
}

// Clears everything known about the previous level, then listens for the end of this one. The
// listener is tied to the manager's lifetime, so each board brings its own and they do not pile up
// over reloads.
std::string HeadlessGame::watchBoard() {
    outcome_ = Outcome::Playing;
    levelEnds_ = 0;
    levelStart_.reset();
    levelNumber_ = 0;
    GameManager* gm = GameManager::instance;
    if (gm && gm->boardBuilt()) {
        board_ = gm->lifetime();
        Kivo::onEnd.add(
            [this](bool win) {
                // Counts every end raised, including those that leave the outcome as it was.
                ++levelEnds_;
                // A level ends once; a second end would not change what the player saw.
                if (outcome_ == Outcome::Playing) outcome_ = win ? Outcome::Won : Outcome::Lost;
            },
            gm->lifetime());
        return {};
    }
    std::string reason = "the board was not built";
    const std::string prefix = "GameManager: ";
    for (const platform::LogLine& line : log_.lines()) {
        // Matches only at the start of the text, and the last match wins: "GameManager: no cars"
        // gives the reason "no cars".
        if (line.level == platform::LogLevel::Error && line.text.rfind(prefix, 0) == 0)
            reason = line.text.substr(prefix.size());
    }
    return reason;
}

std::string HeadlessGame::nextLevel() {
    if (outcome_ == Outcome::Playing) return "the level has not ended";
    const bool won = outcome_ == Outcome::Won;
    PanelTypeHolder* panel = panelOf(won ? PanelType::win : PanelType::lose);
    platform::GameObject* button =
        panel ? panel->gameObject().find(won ? kNextButton : kRetryButton) : nullptr;
    // The panel may still be hidden at this point; pressButton waits for the button to show.
    if (!button || !button->getComponent<ButtonClick>())
        return std::string("the end panel has no ") + (won ? "NEXT" : "TRY AGAIN") + " button";
    if (std::string problem = pressButton(*button); !problem.empty()) return problem;
    return awaitReload();
}

std::string HeadlessGame::pressPlay() {
    PanelTypeHolder* menu = panelOf(PanelType::menu);
    platform::GameObject* button = menu ? menu->gameObject().find(kPlayButton) : nullptr;
    if (!button || !button->getComponent<ButtonClick>()) return "the menu has no PLAY button";
    // Read before the press, so it names the level being started whatever the press does to the
    // save. A saved 4 is level 5.
    const int number = Kivo::GetLevel() + 1;
    if (!pressButton(*button).empty()) return "the PLAY button cannot be pressed";
    // A board that can never be played is lost the moment it starts.
    if (!Kivo::IsGame() && outcome_ == Outcome::Playing)
        return "the PLAY button did not start the level";
    levelNumber_ = number;
    // Set after the press has had its frames, so levelFrame is 0 for a tap made right away.
    levelStart_ = framesRun();
    return {};
}

std::string HeadlessGame::pressButton(const platform::GameObject& button) {
    const glm::vec2 size(static_cast<float>(engine_->screen().width),
                         static_cast<float>(engine_->screen().height));
    // The finger waits until the button itself, not a fade over it, is under it.
    glm::vec2 point(0.0f);
    // The point is worked out anew each frame, so a button that slides in is followed, and the
    // last value is the one that passed the test. A hit on a child counts, since a label or image
    // on the button may be what catches the tap.
    const bool reachable = runUntil(
        [&] {
            if (!button.activeInHierarchy()) return false;
            std::optional<platform::ScreenRect> rect = platform::screenRectOf(button, size);
            if (!rect) return false;
            // Screen rectangles count from the bottom, pointers from the top.
            point = glm::vec2(rect->center().x, size.y - rect->center().y);
            return isInside(platform::raycastUi(*engine_, point), button);
        },
        kStartFrames);
    if (!reachable) return "the button " + button.name() + " stays hidden or covered";
    // With too few frames, step would refuse and the press and release would reach the game
    // without a frame between them.
    if (framesLeft() < kFramesPerTap) return "no frames left to press " + button.name();
    tap(point);
    return {};
}

// None means the hint could not be had: the frames ran out, or the button or script is absent. A
// level that is over is an answer of its own kind.
std::optional<solver::Hint> HeadlessGame::askHint() {
    const auto over = [this] { return outcome_ != Outcome::Playing; };
    if (!runUntil([&] { return atRest() || over(); })) return std::nullopt;
    if (over()) return solver::Hint{solver::Hint::Kind::Over, {}, 0};
    PanelTypeHolder* panel = panelOf(PanelType::game);
    platform::GameObject* button = panel ? panel->gameObject().find(kHintButton) : nullptr;
    const HintScript* hint = nullptr;
    // Only root objects are asked for the script, not their children.
    for (std::size_t i = 0; i < engine_->rootCount() && !hint; ++i)
        hint = engine_->root(i)->getComponent<HintScript>();
    if (!button || !hint || !pressButton(*button).empty()) return std::nullopt;
    if (!runUntil([&] { return hint->lastHint().has_value(); })) return std::nullopt;
    return hint->lastHint();
}

platform::GameObject* HeadlessGame::canvasObject(const std::string& path) const {
    for (std::size_t i = 0; i < engine_->rootCount(); ++i) {
        // The first root of that name decides, even when the path is not found under it.
        if (engine_->root(i)->name() == "Canvas") return engine_->root(i)->find(path);
    }
    return nullptr;
}

// The results of step are ignored here, so callers check framesLeft first.
void HeadlessGame::tap(glm::vec2 point) {
    // As the driver taps (press, frame, release, frame), with each frame counted here.
    driver_->pointerDown(point);
    step();
    driver_->pointerUp(point);
    step();
}

long long HeadlessGame::levelFrame() const {
    return levelStart_ ? framesRun() - *levelStart_ : 0;
}

// Needs a live board; callers test GameManager::instance before they get here.
GameManager& HeadlessGame::board() const {
    return *GameManager::instance;
}

bool HeadlessGame::insideGrid(int x, int y) const {
    return GameManager::instance && board().field_bottom.contains(x, y);
}

// The cell must be inside the grid, which tapCell checks first.
glm::vec2 HeadlessGame::cellScreenPoint(int x, int y) const {
    const GameManager& gm = board();
    glm::vec3 world(0.0f);
    if (const Waypoint* node = gm.field_bottom(x, y)->waypoint) {
        world = node->transform().position();
    } else if (!gm.wayPoints.empty() && SettingsScript::instance) {
        // A hole has no tile: step from another tile by the grid's spacing.
        const Waypoint& ref = *gm.wayPoints.front();
        const platform::Transform& tile = ref.transform();
        // Grid y runs along world z. With a spacing of 1.5, cell x 4 seen from a tile at x 2 lies
        // 3 units along.
        const glm::vec3 offset(
            SettingsScript::instance->fieldBotXDistance * (static_cast<float>(x) - ref.pos.x), 0.0f,
            SettingsScript::instance->fieldBotYDistance * (static_cast<float>(y) - ref.pos.y));
        // The offset is added in the parent's local space, so the ground's own rotation and scale
        // apply to it as they do to the tiles.
        const platform::GameObject* ground = ref.gameObject().parent();
        world = ground ? ground->transform.transformPoint(tile.localPosition() + offset)
                       : tile.position() + offset;
    }
    world.y += kTapHeight;
    const platform::Camera* camera = platform::Camera::main(*engine_);
    if (!camera) return glm::vec2(0.0f);
    // Used as a pointer position as it is, without the flip that UI rectangles need.
    const glm::vec3 screen = camera->worldToScreenPoint(world, engine_->screen());
    return glm::vec2(screen.x, screen.y);
}

std::optional<TapRecord> HeadlessGame::tapCell(int x, int y) {
    // No board (a reload under way) or no time left: the finger has nothing to tap.
    if (!insideGrid(x, y) || framesLeft() < kFramesPerTap) return std::nullopt;
    // The record keeps the cell asked for, even when the finger lands on a car that stands on
    // another one.
    return tapAt(cellScreenPoint(x, y), x, y);
}

ClickableObject* HeadlessGame::carTouchedAt(glm::vec2 point) const {
    // An element of the UI over the point takes the tap before any car can.
    if (!GameManager::instance || platform::raycastUi(*engine_, point)) return nullptr;
    platform::GameObject* hit = engine_->service<platform::TapRouter>().pick(point);
    platform::TapHandler* handler = hit ? platform::findTapHandler(*hit) : nullptr;
    auto* car = dynamic_cast<ClickableObject*>(handler);
    // What lies under the finger may be a car that has left: it takes no tap any more.
    return car && takesTouches(*GameManager::instance, *car) ? car : nullptr;
}

std::optional<TapRecord> HeadlessGame::touch(glm::vec2 point) {
    if (!GameManager::instance || framesLeft() < kFramesPerTap) return std::nullopt;
    const ClickableObject* car = carTouchedAt(point);
    // The cell is read before the tap, which may send the car away from it; -1, -1 stands for no
    // car.
    TapRecord record = car ? tapAt(point, car->field->x, car->field->y) : tapAt(point, -1, -1);
    record.screen = point;
    return record;
}

// Works out what a tap did by comparing the cars and the log before and after it, as the tap
// itself returns nothing. The frame recorded is the one before the press.
TapRecord HeadlessGame::tapAt(glm::vec2 point, int x, int y) {
    const GameManager& gm = board();
    TapRecord record{x, y, levelFrame(), TapResult::Nothing};
    const CarsSnapshot before(gm);
    // Only lines added from here on are read, so a "FULL" from an earlier tap is not taken for
    // this one.
    const std::size_t logBefore = log_.lines().size();

    tap(point);

    bool noPath = false;
    bool full = false;
    for (std::size_t i = logBefore; i < log_.lines().size(); ++i) {
        noPath = noPath || log_.lines()[i].text == "NO PATH";
        full = full || log_.lines()[i].text == "FULL";
    }
    const CarsSnapshot after(gm);
    // With car A gone before and A and B gone after, B is the departure.
    const bool departed =
        std::any_of(after.departed.begin(), after.departed.end(),
                    [&](const ClickableObject* c) { return !before.departed.count(c); });
    bool refused = std::any_of(after.shaking.begin(), after.shaking.end(),
                               [&](const ClickableObject* c) { return !before.shaking.count(c); });
    if (!refused && !after.shaking.empty() && !platform::raycastUi(*engine_, point)) {
        // A car still shaking from an earlier refusal takes a new tap without a new jolt
        // (with none shaking, what lies under the finger cannot be one).
        platform::GameObject* hit = engine_->service<platform::TapRouter>().pick(point);
        platform::TapHandler* handler = hit ? platform::findTapHandler(*hit) : nullptr;
        const auto* car = dynamic_cast<const ClickableObject*>(handler);
        // A car that has departed is left out, though it may still be shaking.
        refused = car && after.shaking.count(car) && !after.departed.count(car);
    }
    // The order ranks the signs when several show at once: a departure beats all others, and a car
    // that shakes while "FULL" is logged gives Full, the more exact reason, not Refused.
    if (departed) {
        record.result = TapResult::Departed;
    } else if (noPath) {
        record.result = TapResult::NoPath;
    } else if (full) {
        record.result = TapResult::Full;
    } else if (refused) {
        record.result = TapResult::Refused;
    }
    return record;
}

// False while no board exists, so waiting for rest also waits out a reload.
bool HeadlessGame::atRest() const {
    return GameManager::instance && boardAtRest(*engine_, board());
}

bool HeadlessGame::reloading() const {
    // Every scene opens by fading in; only a reload fades to black.
    return FadeScript::fadeScript && FadeScript::fadeScript->colorTo.a > 0.5f;
}

bool HeadlessGame::endPanelShown() const {
    for (PanelType type : {PanelType::win, PanelType::lose}) {
        const PanelTypeHolder* panel = panelOf(type);
        if (panel && panel->gameObject().activeInHierarchy()) return true;
    }
    return false;
}

bool HeadlessGame::ended() const {
    // The outcome is set as soon as the end is raised, while the panel may show only later; both
    // are needed.
    return outcome_ != Outcome::Playing && endPanelShown();
}

int HeadlessGame::coins() const {
    return Kivo::SaveData ? Kivo::SaveData->coins : 0;
}

std::filesystem::path HeadlessGame::saveFile() const {
    return Kivo::Hide::savePath();
}

const std::string& HeadlessGame::saveProblem() const {
    return SaveKeeper::LastProblem();
}

// Counts from 0, one less than the level number that prepareSave takes.
int HeadlessGame::savedLevel() const {
    return Kivo::GetLevel();
}

}  // namespace carpool::play
