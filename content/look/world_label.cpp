/*
 * Hangs a new object under the given parent and returns its label with the text still unset, for
 * the caller to write. The position is in the parent's space, so the label moves along with the
 * parent.
 */
#include "content/look/world_label.hpp"

#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/ui/ui_components.hpp"

namespace carpool::look {

platform::TextLabel& worldLabel(platform::Engine& engine, platform::GameObject& parent,
                                const char* name, glm::vec3 position, float fontSize) {
    platform::GameObject& o = engine.createObject(name, &parent);
    o.transform.setLocalPosition(position);
    auto& label = o.addComponent<platform::TextLabel>();
    label.fontSize = fontSize;
    label.color = {1.0f, 1.0f, 1.0f, 1.0f};
    auto& outline = o.addComponent<platform::TextOutline>();
    outline.effectDistance = {3.0f, -3.0f};
    outline.effectColor = {0.08f, 0.09f, 0.12f, 1.0f};
    return label;
}

}  // namespace carpool::look
