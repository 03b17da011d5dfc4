#pragma once
// The whole game run headless, as the app runs it: start-up through the start scene, the
// game scene's menu, the PLAY button pressed on the screen, and taps on grid cells
// through the same input path a finger takes. It owns the device services (with the save
// file in a given or a temporary folder), the engine and the fixed-step driver, and
// counts every frame against a limit. The shell's state is process-wide, so only one
// HeadlessGame may live at a time.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "board/level_scriptable.hpp"
#include "board/scene_data.hpp"
#include "platform/backends/headless/headless_driver.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/device/headless/headless_device.hpp"
#include "play/temporary_folder.hpp"
#include "solver/rules_model.hpp"
#include "solver/solve.hpp"

namespace carpool {

class ClickableObject;
class GameManager;

namespace play {

// The game's outcome is the rules model's: the two are compared tap by tap.
using solver::Outcome;
using solver::outcomeName;

// What one tap did: a car set off, a car shook (without a log line), the car found no
// path ("NO PATH") or no free slot ("FULL"), or nothing happened.
enum class TapResult { Departed, Refused, NoPath, Full, Nothing };
std::string_view tapResultName(TapResult result);

struct TapRecord {
    // The cell tapped; for a touch the cell of the car it picked, -1, -1 for none.
    int x = 0;
    int y = 0;
    long long frame = 0;  // frames since the start of the level when the finger went down
    TapResult result = TapResult::Nothing;
    // Where a touch went down (pixels from the top left); none for a tap on a cell.
    std::optional<glm::vec2> screen{};
};

class HeadlessGame {
  public:
    struct Options {
        // Played whatever the save says (also after a reload); null: the save picks.
        std::shared_ptr<LevelScriptable> level;
        // The game scene's values (slots, layout) instead of the authored ones.
        std::optional<SceneData> sceneData;
        // Holds the save file; empty: a new temporary folder, removed with the game.
        std::filesystem::path dataDir;
        // The saved level counter becomes levelNumber − 1 before start-up.
        std::optional<int> levelNumber;
    };

    explicit HeadlessGame(Options options);
    ~HeadlessGame();
    // Writes each sound started from now on to the file, one JSON line each (nothing for
    // an empty path); the problem when the file cannot be written, else empty.
    std::string logSoundsTo(const std::filesystem::path& file);
    // Plays this level with these scene values instead of those of the options, for a
    // caller that sets up the screen or the save before it knows the level. Before startUp.
    void setLevel(std::shared_ptr<LevelScriptable> level, std::optional<SceneData> sceneData);
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // --- frames ---
    // No frame runs past this many frames of the whole run (none: no limit).
    void setFrameLimit(std::optional<long long> frames) { frameLimit_ = frames; }
    long long framesRun() const;
    long long framesLeft() const;
    // One frame; false (and nothing run) once the limit is reached.
    bool step();
    // Called after every frame the game runs (figures and checks that watch a whole run).
    void setFrameObserver(std::function<void()> observer) { frameObserver_ = std::move(observer); }
    // Frames until the condition holds (checked before each frame); false when the limit,
    // or maxFrames more frames, came first.
    bool runUntil(const std::function<bool()>& condition,
                  std::optional<long long> maxFrames = std::nullopt);
    float frameStep() const { return driver_->frameStep(); }

    // --- the run ---
    // Start-up as the app runs it, until the game scene shows its menu over a built
    // board. Empty on success, else why not (a refused level gives the controller's
    // reason).
    std::string startUp();
    // After a press that reloads the game scene (next, retry, restart): runs until the new
    // scene shows its menu over a built board and watches the new level as startUp does.
    // Empty on success, else why not.
    std::string awaitReload();
    // Presses the menu's PLAY button once it can be pressed. Empty when the level started.
    std::string pressPlay();
    // After a level has ended: presses its end panel's button (NEXT after a win, TRY AGAIN
    // after a loss) once it has popped in and awaits the reload, ready for pressPlay.
    // Empty on success, else why not.
    std::string nextLevel();
    // Presses a shown UI button at its place on the screen, once nothing (a fade) covers
    // it. Empty when it was pressed, else why not.
    std::string pressButton(const platform::GameObject& button);
    // Once the board is at rest, presses the game panel's HINT button and waits for what
    // the hint says (Over when the level has ended). None when the hint gave no answer
    // (no button, no frames left).
    std::optional<solver::Hint> askHint();
    // An object of the scene's UI canvas by its path below the canvas ("MenuPanel/
    // pan_safeArea/PlayButton"), hidden ones included; null when there is none.
    platform::GameObject* canvasObject(const std::string& path) const;
    // The number of the level being played, as the player sees it (0 before PLAY).
    int levelNumber() const { return levelNumber_; }
    // Frames since the level started (0 before).
    long long levelFrame() const;
    double levelSeconds() const { return static_cast<double>(levelFrame()) * frameStep(); }

    bool insideGrid(int x, int y) const;
    // Taps the visible object at a grid cell (a press in one frame, the release in the
    // next) and reports what the tap did. Needs a board with that cell and two frames
    // within the limit; none is a tap that was not made.
    std::optional<TapRecord> tapCell(int x, int y);
    // A finger's touch at a screen point (pixels from the top left), picked as the game
    // picks touches; the record's cell is the picked car's (-1, -1 for none). Needs a
    // built board and two frames within the limit; none is a touch that was not made.
    std::optional<TapRecord> touch(glm::vec2 point);
    // The car a touch at a screen point picks, as the game picks it (the UI first); null
    // when the touch would reach no car.
    ClickableObject* carTouchedAt(glm::vec2 point) const;
    // Where a finger taps a cell of the board: the screen point of the cell's middle, a
    // little above the ground (within a car's body).
    glm::vec2 cellScreenPoint(int x, int y) const;
    // A finger's press at a screen point (pixels from the top left) in this frame, the
    // release in the next; the caller makes sure both frames may run.
    void tap(glm::vec2 point);

    bool atRest() const;
    // A press (of a button, or a tap that landed on one) has started to reload the scene:
    // its fade to black runs or has ended.
    bool reloading() const;
    Outcome outcome() const { return outcome_; }
    // How often the level of the current scene has ended (it should at most once).
    int levelEnds() const { return levelEnds_; }
    // The level has been won or lost and its end panel is up.
    bool ended() const;

    // --- what the player has ---
    int coins() const;
    int savedLevel() const;
    const std::filesystem::path& dataDir() const { return dataDir_; }
    // Another process holds the data folder (a copy of the game on it): nothing runs.
    bool folderHeldElsewhere() const { return folderHeldElsewhere_; }
    // Why the latest save failed; empty when it worked or none was tried.
    const std::string& saveProblem() const;
    // The save file the game reads and writes (inside dataDir()).
    std::filesystem::path saveFile() const;

    GameManager& board() const;
    platform::Engine& engine() { return *engine_; }
    platform::HeadlessDriver& driver() { return *driver_; }
    platform::HeadlessDevice& device() { return *device_; }
    const platform::LogCapture& log() const { return log_; }
    // Forgets the lines gathered so far, so that a long run keeps its memory flat.
    void clearLog() { log_.clear(); }

  private:
    // The tap at the point, its result read from the board before and after.
    TapRecord tapAt(glm::vec2 point, int x, int y);
    std::string prepareSave(int levelNumber);
    // The built board of a newly loaded scene: its level has neither started nor ended.
    std::string watchBoard();
    bool endPanelShown() const;

    platform::LogCapture log_;
    std::optional<TemporaryFolder> temporary_;
    std::filesystem::path dataDir_;
    std::string setupError_;
    bool folderHeldElsewhere_ = false;
    std::unique_ptr<platform::HeadlessDevice> device_;
    std::unique_ptr<platform::Engine> engine_;
    std::unique_ptr<platform::HeadlessDriver> driver_;
    std::optional<long long> frameLimit_;
    std::function<void()> frameObserver_;
    std::optional<long long> levelStart_;
    int levelNumber_ = 0;
    Outcome outcome_ = Outcome::Playing;
    int levelEnds_ = 0;
    platform::Lifetime board_;
};

}  // namespace play
}  // namespace carpool
