// The car's tap handler and clickable state.

#include "cars/clickable_object.hpp"

#include "board/game_manager.hpp"
#include "boarding/field_script.hpp"
#include "cars/design_handler.hpp"
#include "cars/pathfinder.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/render/data/render_components.hpp"
#include "shell/game_sounds.hpp"
#include "shell/kivo.hpp"

namespace carpool {

namespace {

// The grid's own record of the cell at (x, y), or null outside the grid.
GameManager::Field* gridCell(GameManager& gm, int x, int y) {
    if (!gm.field_bottom.contains(x, y)) return nullptr;
    return gm.field_bottom(x, y);
}

}  // namespace

void ClickableObject::onCreate() {
    // Taps reach cars through the router; the first car makes sure it runs.
    engine().service<platform::TapRouter>();
}

void ClickableObject::onDestroy() {
    // Nothing removes a car during a level; a record removed all the same (by a tool or a
    // test) leaves no pointer to it in the board's lists.
    GameManager* gm = GameManager::instance;
    if (!gm) return;
    std::erase(gm->clickables, this);
    for (ClickableObject* other : gm->clickables) std::erase(other->inside, this);
    for (FieldScript* slot : gm->field_middle) {
        if (slot && slot->clickableObject == this) {
            slot->clickableObject = nullptr;
            slot->isMoving = false;
        }
    }
}

void ClickableObject::onTap() {
    GameManager* gm = GameManager::instance;
    if (!gm || !field) return;
    GameManager::Field* cell = gridCell(*gm, field->x, field->y);
    // Blocks, tubes, empty cells and cars that have left their cell end here.
    if (!cell || cell->mechanicType != MechanicType::Color) return;
    // A full car driving off is no longer the player's, whatever now stands in its cell.
    if (isFull) return;
    // A car that has left keeps its cell record; when that cell is a tube's mouth it holds
    // the next car again. The slot reservation marks the car as gone, so the tap is not
    // taken for the car that left.
    if (myParkField) return;
    // Only an object made for a car is one: the invisible object of a cell that was empty
    // from the start shares the grid's record, which a tube may have set to Color.
    if (mechanicType != MechanicType::Color) return;
    if (!isClickable) {
        OnCantClick();
        return;
    }
    if (atPark) return;

    std::vector<Waypoint*> path = GetPath();
    if (path.empty()) {
        OnCantClick();
        platform::log::info("NO PATH");
        gm->CheckClickableObjectsCanFindPath();
        return;
    }
    FieldScript* slot = gm->GetEmptyMiddleField();
    if (!slot) {
        OnCantClick();
        platform::log::info("FULL");
        gm->CheckClickableObjectsCanFindPath();
        return;
    }

    myParkField = slot;
    slot->SetObject(this);
    if (designHandler) designHandler->Activate();
    // The cell empties before the car moves, so the cars behind can go at once.
    gm->SetField(field->x, field->y, MechanicType::EMPTY, ColorType::Null);
    MovePath(path);
    gm->CheckTubes();
    CheckTopToCollect();
    CheckTriggerGroup();
    Kivo::PlayHaptic(Kivo::HapticTypes::MediumImpact);
    GameSounds::Play(GameSound::Send);
    gm->CheckClickableObjectsCanFindPath();
}

std::vector<Waypoint*> ClickableObject::GetPath() {
    Pathfinder* finder = Pathfinder::Instance;
    if (!GameManager::instance || !finder || !field || !field->waypoint) return {};
    return finder->GetExitPath(field->waypoint);
}

bool ClickableObject::CanFindPath() {
    Pathfinder* finder = Pathfinder::Instance;
    if (finder) finder->FindExitReach();
    return CanFindPath(finder);
}

bool ClickableObject::CanFindPath(Pathfinder* searched) {
    // A full car has left for good: never highlighted again.
    const bool found = !isFull && searched && field && searched->CanLeave(field->waypoint);
    SetClickable(found);
    return found;
}

void ClickableObject::SetClickable(bool c) {
    isClickable = c;
    const MechanicType kind = field ? field->mechanicType : mechanicType;
    // A car that has left its cell (driving to its slot, parked, full and leaving) still
    // finds a path from the cell it left, but a tap on it does nothing: it is not shown
    // as one that can move.
    const bool leftItsCell = myParkField || atPark || isFull;
    const bool highlight =
        c && !leftItsCell && kind != MechanicType::Block && kind != MechanicType::Multi;
    const glm::vec3 scale(highlight ? 1.05f : 1.0f);
    if (highlightEffect) {
        highlightEffect->on = highlight;
        highlightEffect->setEnabled(highlight);
    }
    transform().setLocalScale(scale);
}

void ClickableObject::CheckMechanic() {
    const MechanicType kind = field ? field->mechanicType : mechanicType;
    if (color) color->setActive(kind == MechanicType::Color);
    if (block) block->setActive(kind == MechanicType::Block);
    if (multi) multi->setActive(kind == MechanicType::Multi);
}

void ClickableObject::OnCantClick() {
    if (cantClickAnimationPlaying) return;
    Kivo::PlayHaptic(Kivo::HapticTypes::MediumImpact);
    GameSounds::Play(GameSound::Refused);
    cantClickAnimationPlaying = true;
    PlayMoveAnimation();
    PlayEmojiAnimation();
}

void ClickableObject::Done() {
    done = true;
    if (GameManager::instance) GameManager::instance->CheckWin();
}

}  // namespace carpool
