#pragma once
// The car: the record of one object on the bottom grid (a car, a block, a tube, or the
// invisible object of an empty cell) and of every hidden car stacked in a tube. It
// handles taps, keeps its clickable highlight in step with the board, drives to its slot
// and parks, releases a tube's cars at its mouth, and sets up its own look.

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "board/game_manager.hpp"
#include "board/types.hpp"
#include "platform/core/component.hpp"
#include "platform/input/tap_router.hpp"

namespace platform {
class GameObject;
class Outline;
class SplineFollower;
class SplineRoad;
struct SplineTrigger;
}  // namespace platform

namespace carpool {

class CollectableObject;
class DesignHandler;
class FieldScript;
class Pathfinder;
class TubeScript;
class Waypoint;

class ClickableObject : public platform::Component, public platform::TapHandler {
  public:
    // One look of the car and the root object that carries it.
    struct ObjectDesign {
        std::string n;
        Design design = Design::Stickman;
        platform::GameObject* obj = nullptr;
    };
    // Outline colour for one car colour.
    struct OutlineColorSettings {
        ColorType t = ColorType::Null;
        glm::vec4 c{0.0f};
    };

    bool atPark = false;
    bool isFull = false;
    // The cell record: the grid's own one for a car on the grid, a copy of the mouth's for
    // a car waiting in a tube. Owned by the game controller.
    GameManager::Field* field = nullptr;
    ColorType colorType = ColorType::Null;
    MechanicType mechanicType = MechanicType::Null;
    platform::GameObject* color = nullptr;
    platform::GameObject* block = nullptr;
    platform::GameObject* multi = nullptr;
    platform::GameObject* emojiIcon = nullptr;
    platform::Outline* highlightEffect = nullptr;
    platform::Outline* carOutline = nullptr;
    platform::SplineFollower* splineFollower = nullptr;
    FieldScript* myParkField = nullptr;
    FieldScript* triggedField = nullptr;
    // A tube's hidden cars, next to come out first.
    std::vector<ClickableObject*> inside;
    TubeScript* tube = nullptr;
    std::vector<CollectableObject*> willCollect;
    std::vector<CollectableObject*> collectableObjects;
    // The passenger whose road trigger the car waits for; set by the columns' triggers.
    CollectableObject* collectTrigger = nullptr;
    Design design = Design::Stickman;
    std::vector<ObjectDesign> objectDesigns;
    DesignHandler* designHandler = nullptr;
    std::vector<OutlineColorSettings> outlineColors;

    // --- taps and clickability ---
    // The tap handler: departure, or a refusal.
    void onTap() override;
    // The shortest path from the car's cell to the exit row (ties: lowest column); empty
    // when there is none.
    std::vector<Waypoint*> GetPath();
    // Whether the car has a path out, shown by its highlight. The first form searches the
    // board for this car; the second reads the search over the whole board that the
    // caller has just run (Pathfinder::FindExitReach), as the recheck of every car does.
    bool CanFindPath();
    bool CanFindPath(Pathfinder* searched);
    void SetClickable(bool c);
    bool IsClickable() const { return isClickable; }
    void CheckMechanic();
    void OnCantClick();
    bool IsCantClickAnimationPlaying() const { return cantClickAnimationPlaying; }
    bool IsDone() const { return done; }
    void Done();

    // --- travel ---
    void MovePath(const std::vector<Waypoint*>& path);
    void GoToSplineMiddle();
    void OnCrossPark(platform::SplineFollower* user);
    void CheckPark();
    void Park();
    void SetTrigger();
    static platform::SplineTrigger* GetTrigger(platform::SplineRoad* spline, int groupIndex,
                                               int triggerIndex);

    // --- tubes ---
    void CheckTube();
    void ActiveTube();

    // --- passengers on the road (road-boarding mode) ---
    // Reserves the front passengers of the car's colour that stand still and are aboard
    // no parked car.
    void CheckTopToCollect();
    // The follower reports the columns' "Collect" triggers while the car holds
    // reservations in road-boarding mode, else the slots' "Park" triggers.
    void CheckTriggerGroup();
    void SetCollectTrigger(CollectableObject* c);
    // "Collect" trigger listener: picks up the first reservation when the road reports it.
    void OnCrossCollect(platform::SplineFollower* user);
    // Puts a passenger aboard from the road.
    void Collect(CollectableObject* c);

    // --- appearance ---
    void SetDesign(Design design);
    void RefreshColor(ColorType colorType);
    void SetOutlineColor(ColorType colorType);
    void PlayMoveAnimation();
    void PlayEmojiAnimation();

  protected:
    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

  private:
    void SetTriggerGroup(int index);
    // Drops reservations of passengers that no longer wait in a column (another car took
    // them); true when one was dropped.
    bool DropTakenReservations();
    // A car that reached three on the road: done, its slot freed, and it slides away.
    void LeaveRoadFull();

    bool isClickable = false;
    bool done = false;
    bool cantClickAnimationPlaying = false;
};

}  // namespace carpool
