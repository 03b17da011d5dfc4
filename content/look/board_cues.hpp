#pragma once
// What the board tells the player at a glance, besides the clickable highlight of cars
// that can move: arrows on the slot the next car will take, a ring under the passenger
// at the front of each column, and the slot icon in the colour of its car.

#include <string>

#include <glm/glm.hpp>

#include "platform/core/component.hpp"

namespace platform {
class GameObject;
class Image;
class MeshRenderer;
}  // namespace platform

namespace carpool {
class CollectableObject;
class FieldScript;
class GameManager;
}  // namespace carpool

namespace carpool::look {

// On a slot: `marker` is shown exactly while the slot is the one a tap would reserve now
// (the leftmost free open slot, GameManager::GetEmptyMiddleField).
class NextSlotCue : public platform::Component {
  public:
    FieldScript* slot = nullptr;
    platform::GameObject* marker = nullptr;
    void onLateUpdate() override;
};

// On a passenger: `marker` is shown exactly while the passenger is the front of its
// column, the only one that can board. Between the board's changes of that column
// (GameManager::topColumnChanged) it rests.
class FrontPassengerCue : public platform::Component {
  public:
    CollectableObject* passenger = nullptr;
    platform::GameObject* marker = nullptr;
    void onLateUpdate() override;

  private:
    GameManager* watched_ = nullptr;  // the board whose column changes wake the cue
};

// On a slot's icon: the icon's model is drawn while its Image is enabled, in the Image's
// colour (the slot's car's colour, given by FieldScript).
class SlotIconModel : public platform::Component {
  public:
    platform::Image* image = nullptr;
    platform::MeshRenderer* renderer = nullptr;
    void onCreate() override { refresh(); }
    void onLateUpdate() override { refresh(); }

  private:
    void refresh();

    // The colour last named (none at first) and its material's name.
    glm::vec4 namedColour_{-1.0f};
    std::string name_ = "tint_rrggbb";
};

}  // namespace carpool::look
