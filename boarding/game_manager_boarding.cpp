// The controller's side of boarding: the re-run of the boarding check for the parked cars,
// one slot per colour, and the departure hand-over with its timer.

#include <cstddef>
#include <utility>
#include <vector>

#include "board/game_manager.hpp"
#include "boarding/field_script.hpp"
#include "cars/clickable_object.hpp"
#include "platform/core/engine.hpp"

namespace carpool {

namespace {
constexpr float kCarMoveTime = 0.5f;
}

void GameManager::CheckAllMiddleFieldsToCollect() {
    // Colours in the order first entered, each with the slot whose car is furthest along.
    std::vector<std::pair<ColorType, FieldScript*>> picked;
    for (FieldScript* slot : field_middle) {
        ClickableObject* car = slot ? slot->clickableObject : nullptr;
        if (!car || slot->isMoving) continue;
        if (car->collectableObjects.size() + slot->queue.size() == 3) continue;
        auto entry = picked.begin();
        while (entry != picked.end() && entry->first != car->colorType) ++entry;
        if (entry == picked.end()) {
            ++checkQueue;
            picked.emplace_back(car->colorType, slot);
        } else if (car->collectableObjects.size() >
                   entry->second->clickableObject->collectableObjects.size()) {
            entry->second = slot;
        }
    }
    // The checks run nested in this call: checkQueue tells them how many are still to come.
    for (const auto& entry : picked) {
        --checkQueue;
        entry.second->CheckCollectColor();
    }
}

void GameManager::MoveCar(bool m, const std::function<void()>& onEnd) {
    if (onEnd) onEnd();
    carMoving = m;
    carMoveElapsed = 0.0f;
}

void GameManager::CheckMovingCars() {
    if (!carMoving) return;
    carMoveElapsed += engine().time().deltaTime;
    if (carMoveElapsed > kCarMoveTime) {
        carMoving = false;
        carMoveElapsed = 0.0f;
    }
}

bool GameManager::IsMoving() const {
    for (const FieldScript* slot : field_middle) {
        if (slot && slot->isMoving) return true;
    }
    return false;
}

}  // namespace carpool
