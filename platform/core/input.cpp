#include "platform/core/input.hpp"

namespace platform {

void Input::applyQueued() {
    pressed_ = false;
    released_ = false;
    auto events = std::move(queued_);
    queued_.clear();
    for (const PointerEvent& e : events) {
        position_ = e.position;
        if (e.phase == PointerPhase::Down) {
            down_ = true;
            pressed_ = true;
        } else if (e.phase == PointerPhase::Up) {
            down_ = false;
            released_ = true;
        }
        pointerEvents.raise(e);
    }
}

}  // namespace platform
