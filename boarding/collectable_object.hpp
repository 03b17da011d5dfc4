#pragma once
// A waiting passenger of the top field: its colour and column. The columns' behaviour
// (moving up, boarding, facing its slot) builds on this record.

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
    bool isMoving = false;
    FieldScript* goToField = nullptr;
    platform::Animator* anim = nullptr;
};

}  // namespace carpool
