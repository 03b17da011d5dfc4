/*
 * Merges mouse and touch events into one stream of presses, moves and releases for Input. owner_
 * remembers which source made the press that is down, so a release counts just for that source and
 * a second press waits until the first has ended.
 */
#include "platform/backends/web/web_pointer.hpp"

#include "platform/core/input.hpp"

namespace platform {
namespace {

// Where a press that was taken away is released: on nothing.
constexpr glm::vec2 kOffScreen{-1.0f, -1.0f};

}  // namespace

void WebPointer::mouseDown(glm::vec2 at, int button) {
    if (button != kLeftButton || owner_ != Owner::None) return;
    owner_ = Owner::Mouse;
    input_.pointerDown(at);
}

void WebPointer::mouseMove(glm::vec2 at) {
    // Passes with no button down too, so a hovering mouse is followed.
    if (owner_ != Owner::Finger) input_.pointerMove(at);
}

void WebPointer::mouseUp(glm::vec2 at, int button) {
    if (button != kLeftButton || owner_ != Owner::Mouse) return;
    owner_ = Owner::None;
    input_.pointerUp(at);
}

void WebPointer::touchStart(long finger, glm::vec2 at) {
    if (owner_ != Owner::None) return;
    owner_ = Owner::Finger;
    finger_ = finger;
    input_.pointerDown(at);
}

void WebPointer::touchMove(long finger, glm::vec2 at) {
    // finger_ keeps its old id after a release, so owner_ must be checked as well.
    if (owner_ == Owner::Finger && finger_ == finger) input_.pointerMove(at);
}

void WebPointer::touchEnd(long finger, glm::vec2 at) {
    if (owner_ != Owner::Finger || finger_ != finger) return;
    owner_ = Owner::None;
    input_.pointerUp(at);
}

void WebPointer::touchCancel(long finger) {
    if (owner_ == Owner::Finger && finger_ == finger) letGo();
}

void WebPointer::letGo() {
    if (owner_ == Owner::None) return;
    owner_ = Owner::None;
    input_.pointerUp(kOffScreen);
}

}  // namespace platform
