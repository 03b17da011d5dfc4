#include "board/level_spawn_manager.hpp"

#include <algorithm>
#include <limits>
#include <string>

#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/resources.hpp"
#include "shell/kivo.hpp"

namespace carpool {

LevelSpawnManager* LevelSpawnManager::scr = nullptr;
platform::GameObject* LevelSpawnManager::currentLevel = nullptr;

void LevelSpawnManager::onCreate() {
    registerSingleton(scr);
}

void LevelSpawnManager::onStart() {
    SetValues();
    SpawnLevel();
}

void LevelSpawnManager::onDestroy() {
    currentLevel = nullptr;
}

void LevelSpawnManager::SetValues() {
    const int L = Kivo::GetLevel();
    lvlList.clear();
    looped = false;
    // The saved counter may be INT32_MAX, whose level number an int cannot hold.
    levelNumber = L < std::numeric_limits<int>::max() ? L + 1 : L;
    for (int n = 1; n <= levelCount; ++n) lvlList.push_back(n);
    if (L < static_cast<int>(lvlList.size())) return;
    for (int tutorial : tutorialLevels) {
        auto it = std::find(lvlList.begin(), lvlList.end(), tutorial);
        if (it != lvlList.end()) lvlList.erase(it);
    }
    if (lvlList.empty()) {
        // Every level is a tutorial: the scene data is refused on load for this, but
        // selection must still not divide by zero, so it cycles through all levels.
        platform::log::error("LevelSpawnManager: every level is a tutorial; looping over all");
        for (int n = 1; n <= levelCount; ++n) lvlList.push_back(n);
    }
    looped = true;
    const int T = static_cast<int>(tutorialLevels.size());
    loops = std::max(0, L - T) / static_cast<int>(lvlList.size());
}

int LevelSpawnManager::playIndex() const {
    const int L = Kivo::GetLevel();
    int k = looped ? L - static_cast<int>(tutorialLevels.size()) : L;
    // k is negative only for broken data (more tutorial entries than levels passed).
    k = std::max(k, 0);
    return k % static_cast<int>(lvlList.size());
}

int LevelSpawnManager::GetLevel() {
    SetValues();
    return lvlList[static_cast<std::size_t>(playIndex())];
}

void LevelSpawnManager::SpawnLevel() {
    if (!spawn) return;
    platform::Template chosen;
    if (openThis && openThisLevel) {
        chosen = openThisLevel;
    } else {
        if (lvlList.empty()) SetValues();
        levelName = lvlList[static_cast<std::size_t>(playIndex())];
        const std::string name = "Levels/Level " + std::to_string(levelName);
        if (!platform::resources::exists(name)) {
            platform::log::warning("LevelSpawnManager: no level object at " + name);
            return;
        }
        chosen = [name](platform::Engine& engine,
                        platform::GameObject* parent) -> platform::GameObject& {
            return engine.createObject(name.substr(name.find('/') + 1), parent);
        };
    }
    obj = chosen;
    currentLevel = &engine().instantiate(obj, nullptr);
}

}  // namespace carpool
