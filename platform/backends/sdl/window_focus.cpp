/*
 * Folds window events into two flags and latches `returned_` once both have cleared, until
 * takeReturn() collects it.
 */
#include "platform/backends/sdl/window_focus.hpp"

#include <SDL.h>

namespace platform {

void WindowFocus::handle(const SDL_Event& event) {
    if (event.type != SDL_WINDOWEVENT) return;
    switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // Each event sets its own flag and passes the other on unchanged, as either can end
            // first.
            update(true, minimised_);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            update(false, minimised_);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            update(unfocused_, true);
            break;
        // Out of the task bar, restored or straight to full size.
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            update(unfocused_, false);
            break;
        default:
            break;
    }
}

void WindowFocus::update(bool unfocused, bool minimised) {
    const bool wasAway = away();
    unfocused_ = unfocused;
    minimised_ = minimised;
    // Only the step from away to not away counts: a window restored without the focus has not
    // returned yet.
    if (wasAway && !away()) returned_ = true;
}

bool WindowFocus::takeReturn() {
    const bool returned = returned_;
    returned_ = false;
    return returned;
}

}  // namespace platform
