#pragma once
// The daily level across the game scene's reloads. It lives on the keep-alive object, made
// the first time the menu's DAILY button is pressed: it keeps the day's level once made
// (a second play starts at once) and whether the player is on it. A scene loaded while
// the daily level is played builds that level, on a record of its own (Kivo::PlayAside),
// so the numbered levels' progress stays as it was while the coins it pays are saved when
// won; the first load after it ended gives the player's record back and the numbered
// level again.

#include <memory>
#include <string>

#include "board/level_scriptable.hpp"
#include "content/scenes.hpp"
#include "platform/core/component.hpp"
#include "platform/device/common/calendar.hpp"
#include "shell/preferences.hpp"

namespace carpool {

class DailyRun : public platform::Component {
  public:
    // The one on the keep-alive object; null before the first DAILY or before start-up.
    static DailyRun* find();
    // find(), made when there is none yet; null before start-up.
    static DailyRun* findOrMake();

    // The game scene is being built: puts the daily level into `options` while it is
    // played (true), ends a daily level that has ended (the player's record back) and
    // leaves the options alone otherwise.
    static bool PrepareScene(GameSceneOptions& options);

    // The level made for `date`, when it is the one kept.
    bool Has(const std::string& date) const { return level_ && date == date_; }
    // Keeps the day's level; it is played as level `levelNumber` (the slots it is made for).
    void Keep(const std::string& date, std::shared_ptr<LevelScriptable> level, int levelNumber);
    // Plays the kept level: the game scene reloads into it.
    void Play();
    // How it went; the preferences keep it when it beats the day's best. The next scene
    // load goes back to the numbered levels.
    void Finish(bool won, float seconds);

    bool Playing() const { return stage_ == Stage::Playing; }
    const std::string& date() const { return date_; }

  private:
    enum class Stage { Menu, Playing, Ended };
    Stage stage_ = Stage::Menu;
    std::string date_;
    std::shared_ptr<LevelScriptable> level_;
    int levelNumber_ = 1;
};

// "2027-01-02".
std::string dateText(const platform::LocalDate& date);

// What the menu's DAILY button says under its name for the best result kept, on `today`:
// "NEW" when today has none, "NOT WON" after a loss only, "BEST 1:05" for a win.
std::string dailyEntryText(const DailyBest& best, const std::string& today);

}  // namespace carpool
