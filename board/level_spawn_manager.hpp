#pragma once
// The level selector: turns the saved progress into the number of the level to play.
// The first pass plays 1 to levelCount in order; after that the game cycles through the
// levels that are not tutorials. It can also create a level object from the resources.

#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/engine.hpp"

namespace platform {
class GameObject;
}

namespace carpool {

class LevelSpawnManager : public platform::Component {
  public:
    static LevelSpawnManager* scr;
    // The level object SpawnLevel created; cleared when the selector is destroyed.
    static platform::GameObject* currentLevel;

    int levelCount = 1;
    std::vector<int> tutorialLevels;
    bool openThis = false;
    platform::Template openThisLevel;
    bool spawn = true;

    std::vector<int> lvlList;
    bool looped = false;
    int levelNumber = 0;
    int levelName = 0;
    int loops = 0;
    platform::Template obj;

    // Authored level counts below 1 become 1.
    void SetLevelCount(int count) { levelCount = count < 1 ? 1 : count; }

    // The number (1 to levelCount) of the level to play now; rebuilds the play order first.
    int GetLevel();
    // Rebuilds the play order from the saved counter.
    void SetValues();
    // Creates the level object, when `spawn` is set.
    void SpawnLevel();

  protected:
    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

  private:
    int playIndex() const;
};

}  // namespace carpool
