/*
 * Finds the UI element under a pointer by walking each canvas's hierarchy in drawing order and
 * testing screen rectangles. The walk overwrites its hit as it goes, so what is drawn last is left
 * standing. Hits from different canvases are then settled by sort order.
 */
#include "platform/ui/ui_raycast.hpp"

#include <typeinfo>

#include "platform/core/engine.hpp"
#include "platform/ui/ui_components.hpp"
#include "platform/ui/ui_layout.hpp"

namespace platform {
namespace {

bool catchesTaps(const GameObject& object) {
    for (const auto& c : object.components()) {
        if (!c->enabled() || c->isDestroyed()) continue;
        // Both classes are final: the exact type says it, without a dynamic_cast's walk.
        const Component& component = *c;
        const std::type_info& type = typeid(component);
        if (type == typeid(Image) && static_cast<const Image&>(component).raycastTarget)
            return true;
        if (type == typeid(TextLabel) && static_cast<const TextLabel&>(component).raycastTarget)
            return true;
    }
    return false;
}

// Depth first in drawing order; the last hit wins, since later elements draw on top.
void search(GameObject& object, glm::vec2 point, glm::vec2 screen, GameObject*& hit) {
    // Stopping here drops the whole subtree, so activeSelf alone is enough below the canvas.
    if (!object.activeSelf()) return;
    if (catchesTaps(object)) {
        if (auto rect = screenRectOf(object, screen); rect && rect->contains(point)) hit = &object;
    }
    for (std::size_t i = 0; i < object.childCount(); ++i)
        search(*object.child(i), point, screen, hit);
}

}  // namespace

GameObject* raycastUi(Engine& engine, glm::vec2 screenPoint) {
    glm::vec2 screen(static_cast<float>(engine.screen().width),
                     static_cast<float>(engine.screen().height));
    // On a screen 1920 high, a y of 100 from the top becomes 1820 from the bottom.
    glm::vec2 point(screenPoint.x, screen.y - screenPoint.y);
    GameObject* best = nullptr;
    int bestOrder = 0;
    for (Canvas* canvas : engine.findAll<Canvas>()) {
        GameObject* hit = nullptr;
        search(canvas->gameObject(), point, screen, hit);
        // A tie goes to the later canvas, and testing for no best yet lets a canvas of order -1
        // win although bestOrder starts at 0.
        if (hit && (!best || canvas->sortOrder >= bestOrder)) {
            best = hit;
            bestOrder = canvas->sortOrder;
        }
    }
    return best;
}

}  // namespace platform
