#include "board/game_manager.hpp"

#include <cstdint>
#include <string>

#include "board/border_script.hpp"
#include "board/level_spawn_manager.hpp"
#include "board/settings_script.hpp"
#include "boarding/board_invariants.hpp"
#include "boarding/field_script.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "shell/kivo.hpp"

namespace carpool {

GameManager* GameManager::instance = nullptr;
bool GameManager::canPlayHaptic = false;

void GameManager::onCreate() {
    registerSingleton(instance);
}

void GameManager::onStart() {
    if (keepCurrentLevel) {
        KeepAuthoredLevel();
    } else {
        SetCurrentLevel();
    }
    Kivo::onStart.add([this] { GameStart(); }, lifetime());
    Kivo::onEnd.add([this](bool win) { GameEnd(win); }, lifetime());
    UpdateCoinText();
    SpawnLevel();
    if (!boardBuilt_) {
        // Refused level data: no board, so no frames around it either.
        for (BorderScript* border : {borderBot, borderTop}) {
            if (border) border->gameObject().setActive(false);
        }
        return;
    }
    CheckTubes();
    CheckClickableObjectsCanFindPath();
    const SettingsScript* settings = SettingsScript::instance;
    // As much frame beyond the last row as beyond the outer columns, however far apart the
    // rows stand.
    SetBorder(borderBot,
              settings->fieldBotXDistance * static_cast<float>(field_bottom.width()) - 0.5f,
              settings->fieldBotYDistance * static_cast<float>(field_bottom.height()) - 0.5f +
                  (settings->fieldBotXDistance - settings->fieldBotYDistance));
    SetBorder(borderTop, settings->fieldTopXDistance * static_cast<float>(field_top.size()) - 0.5f,
              settings->fieldTopYDistance * 4.0f + 0.25f);
}

void GameManager::onUpdate() {
    CheckHaptic();
    CheckMovingCars();
}

void GameManager::onLateUpdate() {
    // A board at rest with no free open slot is lost even when no boarding check is left
    // to say so (every open slot locked at this level, or the checks' counters holding
    // their own lose check back). CheckLose asks that nothing moves, so this ends only a
    // level that cannot go on.
    CheckLose();
#ifndef NDEBUG
    ReportBrokenInvariants();
#endif
}

void GameManager::KeepAuthoredLevel() {
    if (!currentLevel && !levelList.empty()) currentLevel = levelList[0];
}

void GameManager::SetCurrentLevel() {
    if (!Kivo::instance) {
        KeepAuthoredLevel();
        return;
    }
    if (!LevelSpawnManager::scr) {
        platform::log::error(
            "GameManager: no level selector in the scene; keeping the authored level");
        KeepAuthoredLevel();
        return;
    }
    const int n = LevelSpawnManager::scr->GetLevel();
    if (n < 1 || n > static_cast<int>(levelList.size())) {
        platform::log::error("GameManager: level " + std::to_string(n) +
                             " is not in the level list (" + std::to_string(levelList.size()) +
                             " levels)");
        currentLevel = nullptr;
        return;
    }
    currentLevel = levelList[static_cast<std::size_t>(n - 1)];
}

GameManager::Field* GameManager::GetField(int x, int y) {
    if (!field_bottom.contains(x, y)) return nullptr;
    return field_bottom(x, y);
}

void GameManager::SetField(int x, int y, MechanicType mechanicType, ColorType colorType) {
    Field* cell = GetField(x, y);
    if (!cell) {
        platform::log::error("GameManager: SetField outside the grid at (" + std::to_string(x) +
                             ", " + std::to_string(y) + ")");
        return;
    }
    cell->mechanicType = mechanicType;
    cell->colorType = colorType;
}

void GameManager::SetBorder(BorderScript* b, float x, float y) {
    if (!b) return;
    b->x = x;
    b->y = y;
    b->CalculateField();
}

FieldScript* GameManager::GetEmptyMiddleField() {
    // Widened: the saved counter may be INT32_MAX, where + 1 would overflow an int.
    const std::int64_t levelNumber = std::int64_t{Kivo::GetLevel()} + 1;
    for (FieldScript* slot : field_middle) {
        if (slot && !slot->clickableObject && slot->needLevel <= levelNumber) return slot;
    }
    return nullptr;
}

glm::vec4 GameManager::GetColor(ColorType colorType) const {
    return currentLevel ? currentLevel->carColor(colorType) : glm::vec4(0.0f);
}

GameManager::Field* GameManager::newField() {
    cells_.push_back(std::make_unique<Field>());
    return cells_.back().get();
}

}  // namespace carpool
