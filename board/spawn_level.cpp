// The board build's entry: checks the level and the scene, then builds the three zones
// in order and lets every car listen to the road.

#include <algorithm>
#include <cmath>
#include <string>

#include "board/game_manager.hpp"
#include "board/level_validation.hpp"
#include "board/settings_script.hpp"
#include "board/spawn_context.hpp"
#include "cars/clickable_object.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/spline/spline_road.hpp"

namespace carpool {

namespace {

// "level 3" when the level is in the list, else "the level".
std::string levelLabel(const LevelList& list, const std::shared_ptr<LevelScriptable>& level) {
    const std::optional<std::size_t> at = list.indexOf(level);
    if (!at) return "the level";
    return "level " + std::to_string(*at + 1);
}

}  // namespace

// What the build needs besides the level data; each missing piece is one reason.
std::string GameManager::missingForBuild() const {
    if (!SettingsScript::instance) return "no SettingsScript in the scene";
    if (!spline) return "no road";
    if (!pref_field || !pref_fieldTop || !pref_middleField || !pref_clickable || !pref_collectable)
        return "an object template is missing";
    return {};
}

void GameManager::SpawnLevel() {
    if (gameField_) {
        platform::log::warning("GameManager: the board is already built");
        return;
    }
    if (!currentLevel) {
        platform::log::error("GameManager: no level to build, no board");
        return;
    }
    const std::string label = levelLabel(levelList, currentLevel);
    if (std::string missing = missingForBuild(); !missing.empty()) {
        platform::log::error("GameManager: " + label + " not built, no board: " + missing);
        return;
    }
    SettingsScript& settings = *SettingsScript::instance;
    const auto problems = validateLevel(*currentLevel, static_cast<int>(settings.midfields.size()));
    if (hasErrors(problems)) {
        platform::log::error("GameManager: " + label +
                             " refused, no board: " + errorSummary(problems));
        return;
    }
    if (spline->triggerGroupCount() != 0) {
        platform::log::error("GameManager: " + label +
                             " not built, no board: the road already has trigger groups");
        return;
    }

    BuildContext ctx{settings, *currentLevel};
    gameField_ = &engine().createObject("GAME FIELD");

    // The grid: W x H cells from the level's list, in list order.
    int maxX = 0, maxY = 0;
    for (const auto& entry : ctx.level.field_bottom) {
        maxX = std::max(maxX, entry.x);
        maxY = std::max(maxY, entry.y);
    }
    field_bottom = Grid(maxX + 1, maxY + 1);
    for (const auto& entry : ctx.level.field_bottom) {
        Field* cell = newField();
        cell->x = entry.x;
        cell->y = entry.y;
        cell->mechanicType = entry.fieldMechanicType;
        cell->colorType = entry.fieldColorType;
        field_bottom(entry.x, entry.y) = cell;
    }

    if (rowDistanceFor) {
        // The one distance every part of the board reads (cells, frame, paths, tools).
        const float chosen = rowDistanceFor(ctx.level, settings.fieldBotYDistance);
        if (std::isfinite(chosen) && chosen >= settings.fieldBotYDistance)
            settings.fieldBotYDistance = chosen;
    }
    SpawnBotField(ctx);
    SpawnMiddle(ctx);
    SpawnTopField(ctx);
    SetTrigger();
    boardBuilt_ = true;
}

void GameManager::SetTrigger() {
    for (ClickableObject* car : clickables) car->SetTrigger();
}

}  // namespace carpool
