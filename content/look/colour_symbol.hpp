#pragma once
// A colour-blind symbol on a car, a passenger or a slot icon: shown on a dark badge while
// the colour-blind setting is on and its owner has a car colour, upright on the screen.
// While the setting is on it follows the colour every frame; while it is off it hides its
// badge and rests until the preferences change, when every symbol looks again in that
// frame's late updates, so switching the setting in the settings panel shows or hides
// every symbol at once.

#include <functional>

#include <glm/glm.hpp>

#include "board/types.hpp"
#include "platform/core/component.hpp"

namespace platform {
class GameObject;
class MeshRenderer;
}  // namespace platform

namespace carpool::look {

class ColourSymbol : public platform::Component {
  public:
    // The colour to show the symbol of; a value that is not a car colour shows none. It
    // reads the component `source` is the lifetime of, and is not called once that is gone.
    std::function<ColorType()> colour;
    platform::Lifetime source;
    // Its object's size across, in world units.
    float size = 0.34f;

    void onCreate() override;
    void onLateUpdate() override { refresh(); }

    // The badge with the symbol on it (a child of this object), for tests.
    platform::GameObject* badge() const { return badge_; }

  private:
    void refresh();
    // Every symbol of the current engine looks at the setting again.
    static void wakeAll();

    platform::GameObject* badge_ = nullptr;
    platform::GameObject* symbol_ = nullptr;
    platform::MeshRenderer* symbolRenderer_ = nullptr;  // on symbol_
    ColorType meshColour_ = ColorType::Null;            // the colour symbolRenderer_ shows
};

// Adds a symbol object at `position` under `parent`, showing the symbol of `colour`, which
// reads `source`.
ColourSymbol& addColourSymbol(platform::GameObject& parent, glm::vec3 position, float size,
                              const platform::Component& source, std::function<ColorType()> colour);

}  // namespace carpool::look
