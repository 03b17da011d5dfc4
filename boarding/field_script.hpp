#pragma once
// A parking slot of the middle row: the car assigned to it, its icon, its lock by level
// and its listener on the road's "Park" trigger; the boarding of passengers into its car
// (walk, jump, the boarding check and its counters) and the departure of a full car. The
// same component sits on every bottom ground tile, where only its grid marking is used.

#include <memory>
#include <queue>
#include <vector>

#include "board/types.hpp"
#include "platform/core/component.hpp"

namespace platform {
class GameObject;
class Image;
class TextLabel;
}  // namespace platform

namespace carpool {

class ClickableObject;
class CollectableObject;

class FieldScript : public platform::Component {
  public:
    platform::Image* imgIcon = nullptr;
    platform::GameObject* locked = nullptr;
    platform::TextLabel* levelTxt = nullptr;
    platform::GameObject* grid = nullptr;
    ClickableObject* clickableObject = nullptr;
    bool isMoving = false;
    int needLevel = 0;
    // Passengers walking to this slot whose walk has not ended, in set-up order.
    std::queue<CollectableObject*> queue;

    // Assigns a car to the slot; null frees it.
    void SetObject(ClickableObject* obj);
    void SetGrid(bool act);
    // Stores the level the slot opens at, labels it and shows the lock below that level.
    void CheckLock(int needLevel);
    // "Park" trigger listener: marks the slot's car as having reached its slot.
    void SetTriggerField();

    // Puts a passenger aboard the slot's car and shows the count.
    void AddCollects(CollectableObject* c);
    // The boarding check: front passengers of the car's colour walk over and jump in, up
    // to three aboard (in road-boarding mode they go aboard at once). A slot without a car
    // has nothing to check.
    void CheckCollectColor();

    // Boarding checks begun and not yet ended, over all slots (see CheckCollectColor).
    static int checksUnderWay() { return q; }

  protected:
    void onCreate() override;

  private:
    struct Walk;

    void SetColor(ColorType type);
    void SetUpWalk(CollectableObject* p, int k);
    void Arrive(const std::shared_ptr<Walk>& walk);
    void EndBoarding(CollectableObject* c);
    // The end of one boarding check; `collected`: its list of fronts was not empty.
    void CheckFinishAndLose(bool collected);
    // Departure of the slot's car once it holds three.
    void CheckFinish();
    void EndAnimation(ClickableObject* o);
    void PlayPopup();

    // Not clamped and not paired one to one with the checks (see the boarding code):
    // the final lose check of a check runs only while it is exactly 0.
    static int q;
};

}  // namespace carpool
