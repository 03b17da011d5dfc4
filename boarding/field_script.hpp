#pragma once
// A parking slot of the middle row: the car assigned to it, its icon, its lock by level
// and its listener on the road's "Park" trigger. The same component sits on every bottom
// ground tile, where only its grid marking is used.

#include <queue>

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
    std::queue<CollectableObject*> queue;

    // Assigns a car to the slot; null frees it.
    void SetObject(ClickableObject* obj);
    void SetGrid(bool act);
    // Stores the level the slot opens at, labels it and shows the lock below that level.
    void CheckLock(int needLevel);
    // "Park" trigger listener: marks the slot's car as having reached its slot.
    void SetTriggerField();

    // Boarding checks under way over all slots; every new slot starts it from 0.
    static int checksUnderWay() { return q; }

  protected:
    void onCreate() override;

  private:
    void SetColor(ColorType type);

    static int q;
};

}  // namespace carpool
