#include "cars/tube_script.hpp"

#include <string>

#include "platform/core/game_object.hpp"
#include "platform/core/transform.hpp"
#include "platform/render/data/render_components.hpp"
#include "platform/ui/ui_components.hpp"

namespace carpool {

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
