#pragma once
// What the player does with the pointer and the keyboard. The primary pointer (mouse or
// first touch) is in screen pixels with the origin at the top-left corner. Typed text
// (UTF-8, as the platform composed it) and a few editing keys arrive as typing events.
// Backends queue both; the engine applies them in order at the start of the frame, so a
// press and its release can fall in one frame or in two.

#include <cstddef>
#include <string>
#include <variant>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/event.hpp"

namespace platform {

enum class PointerPhase { Down, Move, Up };

struct PointerEvent {
    PointerPhase phase;
    glm::vec2 position;
};

// The keys that edit text; other keys are the backend's business.
enum class Key { Backspace, Enter, Escape, Tab };

// Either typed text (`key` unused) or one key press (`text` empty).
struct TypingEvent {
    std::string text;
    Key key = Key::Tab;
    bool isKey = false;
};

class Input {
  public:
    // Queued events beyond this many are dropped until the next frame takes them.
    static constexpr std::size_t kMaxQueued = 1024;
    // Typed text beyond this many bytes in one event is cut at a character boundary.
    static constexpr std::size_t kMaxTypedBytes = 256;

    void queue(PointerEvent event);
    void pointerDown(glm::vec2 position) { queue({PointerPhase::Down, position}); }
    void pointerMove(glm::vec2 position) { queue({PointerPhase::Move, position}); }
    void pointerUp(glm::vec2 position) { queue({PointerPhase::Up, position}); }
    // Text as typed, in UTF-8; what an editor may keep of it is the editor's call.
    void typeText(const std::string& utf8);
    void pressKey(Key key);

    bool isDown() const { return down_; }
    glm::vec2 position() const { return position_; }
    bool pressedThisFrame() const { return pressed_; }
    bool releasedThisFrame() const { return released_; }

    // Raised during the frame's input step for each queued event, in the order queued.
    Event<const PointerEvent&> pointerEvents;
    Event<const TypingEvent&> typingEvents;

    // Called by the engine at the start of a frame.
    void applyQueued();
    bool hasQueued() const { return !queued_.empty(); }

  private:
    void push(std::variant<PointerEvent, TypingEvent> event);
    void apply(const PointerEvent& event);

    std::vector<std::variant<PointerEvent, TypingEvent>> queued_;
    glm::vec2 position_{0.0f};
    bool down_ = false;
    bool pressed_ = false;
    bool released_ = false;
};

// A rectangle in screen pixels: x, y of its bottom-left corner, width and height.
struct PixelRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    bool operator==(const PixelRect&) const = default;
};

// A common phone's points per millimetre (163 points an inch): the density a screen is
// taken to have while nothing better is known, one pixel a point.
inline constexpr float kPhonePointsPerMillimetre = 6.4f;

struct Screen {
    int width = 1080;
    int height = 1920;
    // How many pixels make a millimetre on the glass: what a finger's size is measured in.
    float pixelsPerMillimetre = kPhonePointsPerMillimetre;
    // Safe area in pixels (x, y from the bottom-left, width, height).
    float safeX = 0, safeY = 0, safeWidth = 1080, safeHeight = 1920;
    PixelRect safeArea() const { return {safeX, safeY, safeWidth, safeHeight}; }
    void resize(int w, int h) {
        width = w;
        height = h;
        safeX = safeY = 0;
        safeWidth = static_cast<float>(w);
        safeHeight = static_cast<float>(h);
    }
};

}  // namespace platform
