#pragma once
// The game controller: owns the level being played — the level asset, the bottom grid,
// the parking slots, the passenger columns, the cars and the road — for the life of the
// game scene, and brings the level to life before its first frame.

#include <functional>
#include <memory>
#include <queue>
#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "board/field_grid.hpp"
#include "board/level_list.hpp"
#include "board/level_scriptable.hpp"
#include "board/types.hpp"
#include "platform/core/component.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/event.hpp"

namespace platform {
class GameObject;
class TextLabel;
class SplineRoad;
}  // namespace platform

namespace carpool {

class BorderScript;
class ClickableObject;
class CollectableObject;
class FieldScript;
class Waypoint;

class GameManager : public platform::Component {
  public:
    // One bottom-grid cell. The controller owns every cell; the grid and the cars hold
    // plain pointers, so a change made through a car is seen in the grid.
    struct Field {
        int x = 0;
        int y = 0;
        Waypoint* waypoint = nullptr;
        MechanicType mechanicType = MechanicType::Null;
        ColorType colorType = ColorType::Null;
        FieldScript* fieldScr = nullptr;
    };
    using Grid = FieldGrid<Field*>;

    static GameManager* instance;
    // Haptic pacing gate: closed when a haptic plays, reopened 0.1 s later.
    static bool canPlayHaptic;

    // --- authored ---
    LevelList levelList;  // entry k: level k + 1, read when it is played
    // The level the scene is authored with; when none is given, the first of levelList
    // (read only if it is the one played).
    std::shared_ptr<LevelScriptable> currentLevel;
    // Tools and tests: play currentLevel whatever the saved progress would pick.
    bool keepCurrentLevel = false;
    BorderScript* borderBot = nullptr;
    BorderScript* borderTop = nullptr;
    platform::SplineRoad* spline = nullptr;
    // The distance between the bottom grid's rows for this level, given the settings' one
    // (the view may space rows further apart than columns where the screen has height to
    // spare); none keeps the settings' distance. Asked once, when the board is built: every
    // cell of the level keeps its place in the world.
    std::function<float(const LevelScriptable& level, float rowDistance)> rowDistanceFor;
    platform::Template pref_field;
    platform::Template pref_fieldTop;
    platform::Template pref_middleField;
    platform::Template pref_clickable;
    platform::Template pref_collectable;
    int coinEarnAmount = 10;
    platform::TextLabel* txtCoin = nullptr;
    platform::TextLabel* txtWinPanelCoin = nullptr;
    // The lose panel's line saying why the level was lost.
    platform::TextLabel* txtLoseReason = nullptr;

    // --- the board, built by SpawnLevel ---
    std::vector<Waypoint*> wayPoints;                        // non-hole cells in spawn order
    Grid field_bottom;                                       // [x, y]; absent (0 x 0) until built
    std::vector<std::vector<CollectableObject*>> field_top;  // columns; index 0 = front
    std::vector<ClickableObject*> clickables;                // grid cars, then hidden tube cars
    std::vector<FieldScript*> field_middle;                  // slots, left to right
    // Every passenger, in the order made (one gone with a full car stays, hidden); each
    // knows its place here (CollectableObject::boardPlace).
    std::vector<CollectableObject*> passengers;
    // Raised with the column's x when a passenger leaves a column (which moves its front),
    // for what shows the fronts and rests in between.
    platform::Event<int> topColumnChanged;

    // --- runtime ---
    int checkQueue = 0;
    float carMoveElapsed = 0.0f;
    bool carMoving = false;
    std::queue<std::function<void()>> carQueue;
    float hapticTime = 0.0f;

    // Picks currentLevel from the saved progress when the framework root is there.
    void SetCurrentLevel();
    // currentLevel as authored: the first of levelList when none was given.
    void KeepAuthoredLevel();
    // Builds the whole board from currentLevel. Bad level data logs one error line and
    // builds nothing (see boardBuilt()).
    void SpawnLevel();
    // The cell at (x, y); the caller keeps x and y inside the grid.
    Field* GetField(int x, int y);
    // Overwrites a cell's kind and colour; its position, path node and slot stay.
    void SetField(int x, int y, MechanicType mechanicType, ColorType colorType);
    void SetBorder(BorderScript* b, float x, float y);

    // The leftmost open slot without a car, or null.
    FieldScript* GetEmptyMiddleField();
    // The current level's palette colour for a car colour; (0, 0, 0, 0) for others.
    glm::vec4 GetColor(ColorType colorType) const;

    // Tubes, clickability and travel helpers (defined with the cars).
    void CheckTubes();
    void CheckClickableObjectsCanFindPath();
    static std::vector<glm::vec3> GetMoves(platform::GameObject* start,
                                           const std::vector<Waypoint*>& list,
                                           const std::vector<platform::GameObject*>& t = {});
    static float CalculateTotalDistance(const std::vector<glm::vec3>& positions);

    // --- passenger columns (defined with the boarding code) ---
    // For each column from the left whose front passenger has the colour, that front
    // (moving ones included).
    std::vector<CollectableObject*> GetSameColor(ColorType colorType) const;
    // Takes the passenger out of its column and moves the column up; nothing for a
    // passenger in no column.
    void RemoveCollectableFromTopField(CollectableObject* collectable);
    // Moves every passenger of column x to its place in 0.5 s.
    void CheckCollectablePosition(int x);

    // --- boarding and departure (defined with the boarding code) ---
    // Runs the boarding check for at most one parked car per colour: the one with the
    // most passengers aboard, the leftmost on a tie.
    void CheckAllMiddleFieldsToCollect();
    // Hands a departure over: runs onEnd at once and restarts the departure timer.
    void MoveCar(bool m, const std::function<void()>& onEnd);
    // Some car is still on its way into a slot.
    bool IsMoving() const;

    // --- outcome ---
    // Ends the level as won once every car has left full.
    void CheckWin();
    // Ends the level as lost when no open slot is free and nothing moves that could
    // change that.
    void CheckLose();
    // Why a board that CheckLose ends is lost, as the lose panel says it.
    std::string LoseReason() const;
    // Adds coins to the balance, saves and shows it.
    void Earn(int amount);
    // Handlers of the level start and end events: the publisher SDK's notifications.
    void GameStart();
    void GameEnd(bool win);

    // True once SpawnLevel has built a board; false while none is built or when the
    // level data was refused.
    bool boardBuilt() const { return boardBuilt_; }
    // The scene objects of the build ("GAME FIELD" and its zones); null before it.
    platform::GameObject* gameField() const { return gameField_; }

  protected:
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onLateUpdate() override;

  private:
    struct BuildContext;

    void UpdateCoinText();
    void UpdateWinPanelCoinText(int amount);
    // Per-frame timers: the haptic gate and the departure timer.
    void CheckHaptic();
    void CheckMovingCars();
    // Passenger visibility: the first places of every column (place 4 only when `start`);
    // hide all.
    void EnableTop(bool start);
    void DisbaleAllTop();
    // The end of a passenger's move up its column.
    void EndMoveUp(CollectableObject* p);
    // Debug builds: one error line for each broken rule of the board, once.
    void ReportBrokenInvariants();

    Field* newField();
    std::string missingForBuild() const;
    void SpawnBotField(BuildContext& ctx);
    void SpawnFieldObject(BuildContext& ctx, glm::vec3 p, int x, int y);
    ClickableObject* SpawnClickableObject(BuildContext& ctx, glm::vec3 p, Field* cell);
    void SpawnTubeObjectsInside(BuildContext& ctx);
    void SpawnMiddle(BuildContext& ctx);
    void SpawnPath(float e, float my);
    void SetTiggersForSlots();
    void SpawnTopField(BuildContext& ctx);
    void SetTiggersForColumns();
    void SetTrigger();

    std::vector<std::unique_ptr<Field>> cells_;  // owns every cell, grid and tube copies
    platform::GameObject* gameField_ = nullptr;
    bool boardBuilt_ = false;
    std::set<std::string> reportedInvariants_;
};

}  // namespace carpool
