#pragma once
// What the steps of one board build share: the settings and level it is built from, the
// zone objects made so far and the layout numbers of the bottom grid.

#include "board/game_manager.hpp"
#include "board/settings_script.hpp"

namespace carpool {

struct GameManager::BuildContext {
    BuildContext(const SettingsScript& s, const LevelScriptable& l) : settings(s), level(l) {}

    const SettingsScript& settings;
    const LevelScriptable& level;

    platform::GameObject* fieldGround = nullptr;
    platform::GameObject* fieldObjects = nullptr;
    platform::GameObject* middle = nullptr;
    platform::GameObject* topObjects = nullptr;
    platform::GameObject* topGround = nullptr;

    // Bottom layout: column x, row y stands at (startX + dX x, 0, startY + dY y).
    float dX = 0.0f;
    float dY = 0.0f;
    float startX = 0.0f;
    float startY = 0.0f;

    glm::vec3 cellPosition(int x, int y) const {
        return {startX + dX * static_cast<float>(x), 0.0f, startY + dY * static_cast<float>(y)};
    }
};

}  // namespace carpool
