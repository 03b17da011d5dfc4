#pragma once
// The framework's analytics component: events written to the log as one message each,
// the level-time counter, and the emptying of the level events before a scene change.

#include <map>
#include <string>

#include "platform/core/component.hpp"

namespace carpool {

class EventScript : public platform::Component {
  public:
    using Infos = std::map<std::string, std::string>;

    static EventScript* eventScript;
    static bool debug;

    bool _startCountLevelTime = false;
    float _levelTime = 0.0f;

    static void LevelStart(const Infos& infos);
    static void LevelStart(const std::string& eventName);
    static void LevelEnd(Infos infos);
    // "levelComplete_" or "levelFail_" followed by the level with at least four digits.
    static void LevelEnd(int level, bool win);
    static void CustomEvent(const std::string& eventName, const Infos& infos);
    static void CustomEvent(const std::string& eventName);
    // Empties Kivo::onStart and Kivo::onEnd before the next scene load.
    static void NextScene();
    static void LoadSceneFinished() {}
    static void ShowBanner() {}
    static void HideBanner() {}

    // The event name LevelEnd(level, win) logs.
    static std::string LevelEndName(int level, bool win);

  protected:
    void onCreate() override;
    void onLateUpdate() override;

  private:
    float StartCountLevelTime(bool start);
    static void DebugValues(const std::string& message, const Infos& parameters);
};

}  // namespace carpool
