#pragma once
// A tappable UI control as plain data: the input layer raises onClick when a tap lands on
// the button's rectangle and it is interactable; scenes bind their actions to it.

#include "platform/core/component.hpp"
#include "platform/core/event.hpp"

namespace platform {

class Button : public Component {
  public:
    bool interactable = true;
    Event<> onClick;

    // What the input layer calls for a tap on the button.
    void click() {
        if (interactable && isActiveAndEnabled()) onClick.raise();
    }
};

}  // namespace platform
