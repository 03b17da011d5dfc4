#include "cars/tube_script.hpp"

#include <string>

#include "cars/clickable_object.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/transform.hpp"
#include "platform/render/data/render_components.hpp"
#include "platform/ui/ui_components.hpp"

namespace carpool {

void TubeScript::onStart() {
    // The tube is the car object this belongs to; its stack is what the label counts.
    for (platform::GameObject* o = &gameObject(); o; o = o->parent()) {
        const auto* car = o->getComponent<ClickableObject>();
        if (car && car->tube == this) {
            SetText(static_cast<int>(car->inside.size()));
            return;
        }
    }
}

void TubeScript::Shoot() {
    if (anim) anim->play("Shoot");
    if (psShoot) psShoot->play();
}

void TubeScript::SetText(int c) {
    if (txt) txt->text = std::to_string(c);
}

void TubeScript::Rotate(glm::vec3 rot) {
    if (rotate) rotate->transform.setEulerAngles(rot);
}

}  // namespace carpool
