#pragma once
// Shows a text label that stands in the world (a car's passenger count, a tube's count,
// a locked slot's "LVL n") as glyph models lying flat on a dark plate, upright on the
// screen whatever way its object is turned. The game writes the TextLabel as usual; this
// follows its text every frame, and is shown and hidden with the label's object.

#include <string>
#include <vector>

#include "platform/core/component.hpp"

namespace platform {
class GameObject;
class TextLabel;
}  // namespace platform

namespace carpool::look {

class WorldLabel : public platform::Component {
  public:
    platform::TextLabel* label = nullptr;
    // Height of a character in world units.
    float height = 0.28f;

    void onCreate() override { refresh(); }
    void onLateUpdate() override { refresh(); }

    // The text the glyphs show now.
    const std::string& shown() const { return shown_; }
    // The glyph objects in use, one per character with a glyph, left to right.
    std::vector<platform::GameObject*> glyphs() const;

  private:
    void refresh();
    platform::GameObject& glyphObject(std::size_t index);

    std::string shown_;
    bool built_ = false;
    std::vector<platform::GameObject*> glyphs_;
    std::size_t used_ = 0;
    platform::GameObject* plate_ = nullptr;
};

}  // namespace carpool::look
