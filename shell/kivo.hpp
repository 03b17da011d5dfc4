#pragma once
// The framework root: play state, the level start and end events and the shared shell
// operations. Its state is static and lives for the whole run; the component itself sits
// on the keep-alive object and runs the delayed end-of-level panels.

#include <functional>

#include "platform/core/component.hpp"
#include "platform/core/event.hpp"

namespace carpool {

class Kivo : public platform::Component {
  public:
    enum class HapticTypes : int {
        Selection = 0,
        Success = 1,
        Warning = 2,
        Failure = 3,
        LightImpact = 4,
        MediumImpact = 5,
        HeavyImpact = 6,
        None = 7,
    };

    static Kivo* instance;
    static bool IsGame();
    static void SetIsGame(bool value);
    static platform::Event<> onStart;
    static platform::Event<bool> onEnd;

    static void StartGame(bool openPanel);
    static void EndGame(bool win, float delay, bool forceEnd, bool openPanel);
    static void ReloadScene(int sceneIndex);
    static void LoadScene(int sceneIndex);
    static void PlayHaptic(HapticTypes haptic);
    // Kivo.SaveData.level: the 0-based saved level counter.
    static int GetLevel();
    static void Save();
};

}  // namespace carpool
