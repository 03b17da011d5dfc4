#pragma once
// The game controller: owns the level being played — the level asset, the bottom grid,
// the parking slots, the passenger columns, the cars and the road — for the life of the
// game scene, and brings the level to life before its first frame.

#include <functional>
#include <memory>
#include <queue>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "board/field_grid.hpp"
#include "board/level_scriptable.hpp"
#include "board/types.hpp"
#include "platform/core/component.hpp"
#include "platform/core/engine.hpp"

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
    std::vector<std::shared_ptr<LevelScriptable>> levelList;  // entry k: level k + 1
    std::shared_ptr<LevelScriptable> currentLevel;
    // Tools and tests: play currentLevel whatever the saved progress would pick.
    bool keepCurrentLevel = false;
    BorderScript* borderBot = nullptr;
    BorderScript* borderTop = nullptr;
    platform::SplineRoad* spline = nullptr;
    platform::Template pref_field;
    platform::Template pref_fieldTop;
    platform::Template pref_middleField;
    platform::Template pref_clickable;
    platform::Template pref_collectable;
    int coinEarnAmount = 10;
    platform::TextLabel* txtCoin = nullptr;
    platform::TextLabel* txtWinPanelCoin = nullptr;

    // --- the board, built by SpawnLevel ---
    std::vector<Waypoint*> wayPoints;                        // non-hole cells in spawn order
    Grid field_bottom;                                       // [x, y]; absent (0 x 0) until built
    std::vector<std::vector<CollectableObject*>> field_top;  // columns; index 0 = front
    std::vector<ClickableObject*> clickables;                // grid cars, then hidden tube cars
    std::vector<FieldScript*> field_middle;                  // slots, left to right

    // --- runtime ---
    int checkQueue = 0;
    float carMoveElapsed = 0.0f;
    bool carMoving = false;
    std::queue<std::function<void()>> carQueue;
    float hapticTime = 0.0f;

    // Picks currentLevel from the saved progress when the framework root is there.
    void SetCurrentLevel();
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

    // Level start and end, coins and per-frame pacing (defined with the outcome code).
    void GameStart();
    void GameEnd(bool win);
    void UpdateCoinText();
    void CheckHaptic();
    void CheckMovingCars();

    // Passenger visibility: show the first places of every column; hide all.
    void EnableTop(bool start);
    void DisbaleAllTop();

    // True once SpawnLevel has built a board; false while none is built or when the
    // level data was refused.
    bool boardBuilt() const { return boardBuilt_; }
    // The scene objects of the build ("GAME FIELD" and its zones); null before it.
    platform::GameObject* gameField() const { return gameField_; }

  protected:
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

  private:
    struct BuildContext;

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
};

}  // namespace carpool
