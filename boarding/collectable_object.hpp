#pragma once
// A waiting passenger of the top field: its colour and column, whether it is moving (up
// its column, or on its way into a car), the slot that claimed it while it moved up, its
// animation parameters, and the point it turns to face while it walks to a slot.

#include <glm/glm.hpp>

#include "board/types.hpp"
#include "platform/core/component.hpp"

namespace platform {
class Animator;
}

namespace carpool {

class FieldScript;

class CollectableObject : public platform::Component {
  public:
    int x = 0;
    ColorType colorType = ColorType::Null;
    // Moving up its column, or from the set-up of its walk to the end of its jump.
    bool isMoving = false;
    // The slot that claimed the passenger while it moved up; its check runs when the move
    // ends.
    FieldScript* goToField = nullptr;
    // Parameters "isWalking" (flag), "speed" (float) and "jump" (trigger).
    platform::Animator* anim = nullptr;
    // Its place in GameManager::passengers; -1 until the board lists it.
    int boardPlace = -1;

    // From now on (r true) the passenger turns every frame to face the point.
    void Rotate(bool r, glm::vec3 rotateDir);
    bool IsRotating() const { return rotate; }

  protected:
    void onUpdate() override;

  private:
    // Turns the passenger about the vertical axis towards rotateDir.
    void Rotate();

    glm::vec3 rotateDir{0.0f};
    bool rotate = false;
};

}  // namespace carpool
