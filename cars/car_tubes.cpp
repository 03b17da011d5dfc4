// A tube puts out its next car at its mouth whenever the mouth is empty.

#include "board/game_manager.hpp"
#include "cars/clickable_object.hpp"
#include "cars/tube_script.hpp"
#include "platform/core/game_object.hpp"

namespace carpool {

namespace {
constexpr float kReleaseDelay = 0.5f;
}

void ClickableObject::CheckTube() {
    GameManager* gm = GameManager::instance;
    if (!gm || !field || !gm->field_bottom.contains(field->x, field->y)) return;
    GameManager::Field* own = gm->GetField(field->x, field->y);
    if (!own || own->mechanicType != MechanicType::Multi) return;
    if (inside.empty() || !inside[0] || !inside[0]->field) return;
    ClickableObject* next = inside[0];
    const int mx = next->field->x;
    const int my = next->field->y;
    if (!gm->field_bottom.contains(mx, my)) return;
    GameManager::Field* mouth = gm->GetField(mx, my);
    if (!mouth || mouth->mechanicType != MechanicType::EMPTY) return;
    // The mouth counts as taken from now on: no car paths through it and a second check
    // before the release does not release again.
    gm->SetField(mx, my, MechanicType::Color, next->colorType);
    invoke("ActiveTube", kReleaseDelay, [this] { ActiveTube(); });
}

void ClickableObject::ActiveTube() {
    if (inside.empty()) return;
    ClickableObject* next = inside.front();
    inside.erase(inside.begin());
    if (next) next->gameObject().setActive(true);
    if (tube) {
        tube->Shoot();
        tube->SetText(static_cast<int>(inside.size()));
    }
    if (GameManager::instance) GameManager::instance->CheckClickableObjectsCanFindPath();
}

}  // namespace carpool
