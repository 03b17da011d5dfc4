#include "platform/core/input.hpp"

#include "platform/core/engine.hpp"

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
        // A listener that throws ends the raise of this event only; later events still go.
        Engine::guarded(nullptr, "pointer event", [&] { pointerEvents.raise(e); });
    }
}

}  // namespace platform
