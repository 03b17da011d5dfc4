/*
 * Passes a car look's state on to its animator and count label; either may be missing, and calls
 * that need it then do nothing.
 */
#include "cars/design_handler.hpp"

#include "platform/core/game_object.hpp"
#include "platform/render/data/render_components.hpp"
#include "platform/ui/ui_components.hpp"

namespace carpool {

void DesignHandler::SetCount(int c) {
    if (!txtCount) return;
    txtCount->gameObject().setActive(true);
    txtCount->text = std::to_string(c);
}

void DesignHandler::Activate() {
    if (anim) anim->setBool("active", true);
}

// The trigger starts the change and the bool holds the state, so both are set together.
void DesignHandler::Move(bool m) {
    if (!anim) return;
    anim->setTrigger(m ? "start" : "stop");
    anim->setBool("move", m);
}

void DesignHandler::SetAnimation(const std::string& boolName, bool b) {
    if (anim) anim->setBool(boolName, b);
}

void DesignHandler::SetAnimation(const std::string& triggerName) {
    if (anim) anim->setTrigger(triggerName);
}

}  // namespace carpool
