#pragma once
// A text label standing in the world (a car's passenger count, a tube's count, a locked
// slot's "LVL n"): the renderer draws a label outside any canvas facing the camera,
// centred on its object, one font size unit per hundredth of a world unit.

#include <glm/glm.hpp>

namespace platform {
class Engine;
class GameObject;
class TextLabel;
}  // namespace platform

namespace carpool::look {

// White text with a dark outline, so it reads on every paint and on the ground.
platform::TextLabel& worldLabel(platform::Engine& engine, platform::GameObject& parent,
                                const char* name, glm::vec3 position, float fontSize);

}  // namespace carpool::look
