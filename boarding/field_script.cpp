/*
 * Keeps a slot's car, icon and level lock in step: assigning a car also shows and tints the icon,
 * and freeing the slot hides it.
 */
#include "boarding/field_script.hpp"

#include <cstdint>
#include <string>

#include "board/game_manager.hpp"
#include "cars/clickable_object.hpp"
#include "platform/core/game_object.hpp"
#include "platform/ui/ui_components.hpp"
#include "shell/kivo.hpp"

namespace carpool {

int FieldScript::q = 0;

void FieldScript::onCreate() {
    // The counter is shared by all instances, so creating any one of them zeroes it for all.
    q = 0;
}

void FieldScript::SetObject(ClickableObject* obj) {
    clickableObject = obj;
    if (imgIcon) imgIcon->setEnabled(obj != nullptr);
    if (obj) SetColor(obj->colorType);
}

void FieldScript::SetColor(ColorType type) {
    if (!imgIcon) return;
    glm::vec4 color =
        GameManager::instance ? GameManager::instance->GetColor(type) : glm::vec4(0.0f);
    color.a = 1.0f;
    imgIcon->color = color;
}

void FieldScript::SetGrid(bool act) {
    if (grid) grid->setActive(act);
}

void FieldScript::CheckLock(int level) {
    needLevel = level;
    // With a saved counter of 4, level 5 is open and level 6 still shows the lock.
    if (levelTxt) levelTxt->text = "LVL " + std::to_string(level);
    // Widened: the saved counter may be INT32_MAX, where + 1 would overflow an int.
    if (locked) locked->setActive(level > std::int64_t{Kivo::GetLevel()} + 1);
}

void FieldScript::SetTriggerField() {
    if (clickableObject) clickableObject->triggedField = this;
}

}  // namespace carpool
