/*
 * Keeps three visual cues in step with the board by working them out afresh in late updates. Two
 * switch a marker on or off from what GameManager holds, and hide it when there is no manager; the
 * third copies an image's enabled flag and colour to a mesh renderer.
 */
#include "content/look/board_cues.hpp"

#include <cstdio>

#include "board/game_manager.hpp"
#include "boarding/collectable_object.hpp"
#include "boarding/field_script.hpp"
#include "platform/core/game_object.hpp"
#include "platform/render/data/render_components.hpp"
#include "platform/ui/ui_components.hpp"

namespace carpool::look {

void NextSlotCue::onLateUpdate() {
    if (!marker) return;
    GameManager* gm = GameManager::instance;
    marker->setActive(gm && slot && gm->GetEmptyMiddleField() == slot);
}

void FrontPassengerCue::onLateUpdate() {
    if (!marker) return;
    GameManager* gm = GameManager::instance;
    bool front = false;
    // The sign is tested before the cast, since a negative x would become a huge index.
    if (gm && passenger && passenger->x >= 0 &&
        static_cast<std::size_t>(passenger->x) < gm->field_top.size()) {
        const auto& column = gm->field_top[static_cast<std::size_t>(passenger->x)];
        front = !column.empty() && column.front() == passenger;
    }
    marker->setActive(front);
}

void SlotIconModel::refresh() {
    if (!image || !renderer) return;
    renderer->visible = image->enabled();
    if (!renderer->visible) return;
    // Named by its colour, so icons of one colour share a material.
    const glm::vec4 c = glm::clamp(image->color, 0.0f, 1.0f);
    char name[16];
    std::snprintf(
        name, sizeof name, "tint_%02x%02x%02x", static_cast<unsigned>(c.r * 255.0f + 0.5f),
        static_cast<unsigned>(c.g * 255.0f + 0.5f), static_cast<unsigned>(c.b * 255.0f + 0.5f));
    // Materials are replaced only when the name changes. Channels round to the nearest step: 0.5
    // gives 128, written 80.
    if (renderer->materials.size() != 1 || renderer->materials[0].name != name) {
        renderer->materials = {{name, image->color, {}}};
    }
}

}  // namespace carpool::look
