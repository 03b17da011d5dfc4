/*
 * Buffers pointer and typing events and replays them in order when applyQueued() runs. All the
 * queueing calls end in push(), which only stores, so state and listeners change in applyQueued()
 * alone. The position and the held state carry over from frame to frame, while the pressed and
 * released flags are cleared on each run.
 */
#include "platform/core/input.hpp"

#include <algorithm>

#include "platform/core/engine.hpp"

namespace platform {

void Input::push(std::variant<PointerEvent, TypingEvent> event) {
    if (queued_.size() >= kMaxQueued) return;
    queued_.push_back(std::move(event));
}

void Input::queue(PointerEvent event) {
    push(event);
}

void Input::typeText(const std::string& utf8) {
    // With 255 ASCII bytes and then a two-byte character, size starts at 256, where a continuation
    // byte sits, and moves back to 255.
    std::size_t size = std::min(utf8.size(), kMaxTypedBytes);
    // Cut before a continuation byte, so no character is split.
    if (size < utf8.size()) {
        while (size > 0 && (static_cast<unsigned char>(utf8[size]) & 0xC0) == 0x80) --size;
    }
    if (size == 0) return;
    push(TypingEvent{utf8.substr(0, size)});
}

void Input::pressKey(Key key) {
    push(TypingEvent{{}, key, true});
}

void Input::apply(const PointerEvent& e) {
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

void Input::applyQueued() {
    pressed_ = false;
    released_ = false;
    // Listeners may queue events while this loop runs; those land in the emptied queued_ and wait
    // for the next call, instead of reallocating the vector being walked.
    auto events = std::move(queued_);
    queued_.clear();
    for (const auto& event : events) {
        if (const auto* pointer = std::get_if<PointerEvent>(&event)) {
            apply(*pointer);
        } else {
            const auto& typing = std::get<TypingEvent>(event);
            Engine::guarded(nullptr, "typing event", [&] { typingEvents.raise(typing); });
        }
    }
}

}  // namespace platform
