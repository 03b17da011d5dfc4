#include "content/look/board_cues.hpp"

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
    if (gm && passenger && passenger->x >= 0 &&
        static_cast<std::size_t>(passenger->x) < gm->field_top.size()) {
        const auto& column = gm->field_top[static_cast<std::size_t>(passenger->x)];
        front = !column.empty() && column.front() == passenger;
    }
    marker->setActive(front);
    if (!gm || !passenger) return;
    // Its column's front moves only when a passenger leaves the column: until then the
    // ring stays as it is, and the cue rests.
    if (watched_ != gm) {
        watched_ = gm;
        gm->topColumnChanged.add(
            [this](int x) {
                if (passenger && passenger->x == x) resumeLateUpdate();
            },
            lifetime());
    }
    pauseLateUpdate();
}

void SlotIconModel::refresh() {
    if (!image || !renderer) return;
    renderer->visible = image->enabled();
    if (!renderer->visible) return;
    // Named by its colour ("tint_rrggbb"), so icons of one colour share a material. Written
    // by hand, and again only when the colour changes (when the slot gets another car):
    // this runs every frame.
    const glm::vec4 c = glm::clamp(image->color, 0.0f, 1.0f);
    if (c != namedColour_) {
        namedColour_ = c;
        static constexpr char kHex[] = "0123456789abcdef";
        const float channels[] = {c.r, c.g, c.b};
        for (int i = 0; i < 3; ++i) {
            const auto byte = static_cast<unsigned>(channels[i] * 255.0f + 0.5f);
            name_[5 + 2 * i] = kHex[(byte >> 4) & 0xf];
            name_[6 + 2 * i] = kHex[byte & 0xf];
        }
    }
    if (renderer->materials.size() != 1 || renderer->materials[0].name != name_) {
        renderer->materials = {{name_, image->color, {}}};
    }
}

}  // namespace carpool::look
