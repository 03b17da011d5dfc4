#pragma once
// A frame around a rectangular area of the board: ten authored pieces (edges, corners and
// a floor) that it places and stretches for a given inner size. Its own origin is the
// middle of the frame's far side.

#include "platform/core/component.hpp"

namespace platform {
class GameObject;
}

namespace carpool {

class BorderScript : public platform::Component {
  public:
    float x = 0.0f;  // inner width, along x
    float y = 0.0f;  // inner depth, along z
    platform::GameObject* left = nullptr;
    platform::GameObject* cornerLeft = nullptr;
    platform::GameObject* right = nullptr;
    platform::GameObject* cornerRight = nullptr;
    platform::GameObject* sideLeft = nullptr;
    platform::GameObject* sideRight = nullptr;
    platform::GameObject* cornerBotLeft = nullptr;
    platform::GameObject* cornerBotRight = nullptr;
    platform::GameObject* mid = nullptr;
    platform::GameObject* ground = nullptr;
    const float cornerSize = 0.425f;

    // Places and stretches the pieces for the current x and y; a piece that is not
    // wired is skipped.
    void CalculateField();
};

}  // namespace carpool
