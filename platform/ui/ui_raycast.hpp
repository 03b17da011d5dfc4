#pragma once
// Which UI element a tap at a screen point hits: the topmost active Image or TextLabel
// that is a raycast target and whose rectangle holds the point. Topmost means the
// highest canvas sort order, then the latest in hierarchy order (drawn last).

#include <glm/vec2.hpp>

namespace platform {

class Engine;
class GameObject;

// `screenPoint` is in pixels from the top-left corner, as pointer events are.
GameObject* raycastUi(Engine& engine, glm::vec2 screenPoint);

}  // namespace platform
