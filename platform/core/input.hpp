#pragma once
// The primary pointer (mouse or first touch), in screen pixels with the origin at the
// top-left corner. Backends queue presses and releases; the engine applies them at the
// start of the frame, so a press and its release can fall in one frame or in two.

#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/event.hpp"

namespace platform {

enum class PointerPhase { Down, Move, Up };

struct PointerEvent {
    PointerPhase phase;
    glm::vec2 position;
};

class Input {
  public:
    void queue(PointerEvent event) { queued_.push_back(event); }
    void pointerDown(glm::vec2 position) { queue({PointerPhase::Down, position}); }
    void pointerMove(glm::vec2 position) { queue({PointerPhase::Move, position}); }
    void pointerUp(glm::vec2 position) { queue({PointerPhase::Up, position}); }

    bool isDown() const { return down_; }
    glm::vec2 position() const { return position_; }
    bool pressedThisFrame() const { return pressed_; }
    bool releasedThisFrame() const { return released_; }

    // Raised during the frame's input step for each queued pointer event, in order.
    Event<const PointerEvent&> pointerEvents;

    // Called by the engine at the start of a frame.
    void applyQueued();
    bool hasQueued() const { return !queued_.empty(); }

  private:
    std::vector<PointerEvent> queued_;
    glm::vec2 position_{0.0f};
    bool down_ = false;
    bool pressed_ = false;
    bool released_ = false;
};

struct Screen {
    int width = 1080;
    int height = 1920;
    // Safe area in pixels (x, y from the bottom-left, width, height).
    float safeX = 0, safeY = 0, safeWidth = 1080, safeHeight = 1920;
    void resize(int w, int h) {
        width = w;
        height = h;
        safeX = safeY = 0;
        safeWidth = static_cast<float>(w);
        safeHeight = static_cast<float>(h);
    }
};

}  // namespace platform
