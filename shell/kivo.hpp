#pragma once
// The framework root `Kivo`: the shell's state for the whole run (settings, save record,
// text styles, play flag, level start and end events) and the shared shell operations.
// Its state is static; the component itself sits on the keep-alive object. The delayed
// end-of-level panels wait on the game scene's panel manager, so they end with the level.
// `Kivo::Hide` holds the start-up and file operations.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <glm/vec4.hpp>

#include "platform/core/component.hpp"
#include "platform/core/event.hpp"
#include "platform/core/game_object.hpp"
#include "shell/save_data.hpp"
#include "shell/settings_data.hpp"
#include "shell/text_settings_data.hpp"

namespace carpool {

class Initialize;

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

    // --- start-up state ---
    // The start behaviour that owns the keep-alive object; null until start-up has run.
    static Initialize* Init;
    // The settings in use; set once at start-up (null before).
    static std::shared_ptr<const SettingsData> Settings;
    // The player record in use; empty until start-up loads it.
    static std::optional<::carpool::SaveData> SaveData;
    // The text styles, from Settings->uiSettings.textStyles; may stay null.
    static std::shared_ptr<const ::carpool::TextSettingsData> TextSettingsData;

    // --- play state ---
    static Kivo* instance;
    static bool IsGame();
    static void SetIsGame(bool value);
    static platform::Event<> onStart;
    static platform::Event<bool> onEnd;

    // A waiting routine that is not running yet: runOn starts it on a behaviour, where it
    // waits `time` seconds of real time and then calls `action` (if any). It stops with
    // the behaviour's object.
    struct TimerRoutine {
        float time = 0.0f;
        std::function<void()> action;
        platform::RoutineId runOn(platform::Component& runner) const;
    };

    static void StartGame(bool openPanel);
    static void EndGame(bool win, float delay, bool forceEnd, bool openPanel);
    // Fades to black, then empties onStart/onEnd and loads the scene.
    static void ReloadScene(int sceneIndex);
    // Loads the scene at the end of this frame, replacing the current one.
    static void LoadScene(int sceneIndex);
    static TimerRoutine Timer(float time, std::function<void()> action);
    // Plays a device haptic if the pacing gate GameManager::canPlayHaptic is open, and
    // closes it. A stronger haptic asked for in the frame that closed the gate still plays
    // (the device lets the newer pattern replace the one just started), so a full car's
    // Success is not lost to the pop of the same frame.
    static void PlayHaptic(HapticTypes haptic);
    // Kivo::SaveData->level: the 0-based saved level counter (0 before start-up).
    static int GetLevel();
    static glm::vec4 HSVToRGB(float h, float s, float v, float alpha);
    static glm::vec4 HSVToRGB360(float h, float s, float v, float alpha);
    static std::string GetHierachyPath(const platform::GameObject& current);
    // Writes SaveData to Hide::savePath() (atomically, through SaveKeeper: merged with what
    // the file holds, only when it differs), unless saving is switched off. While a
    // SaveTogether lives, the write waits for its end.
    static void Save();
    // A level played beside the numbered ones (the daily level) plays on a record of its
    // own, so that it does not move the player's level: PlayAside keeps the player's
    // record and puts `aside` in its place; EndAside puts the player's record back. Only
    // the level counter stays aside: each Save() meanwhile writes the player's record with
    // the coins (and the consent) of the record aside, so a win aside is paid to the file
    // when it is won, as a numbered level's is, and once.
    static void PlayAside(const ::carpool::SaveData& aside);
    static void EndAside();
    static bool PlayingAside();
    // Saves asked for during its life become one write at its end, so changes that
    // belong together (a won level and its coins) reach the file together or not at all.
    class SaveTogether {
      public:
        SaveTogether();
        ~SaveTogether();
        SaveTogether(const SaveTogether&) = delete;
        SaveTogether& operator=(const SaveTogether&) = delete;
    };

    // Start-up and file operations.
    class Hide {
      public:
        // The persistent data folder followed by "save.data"; fixed on first use.
        static const std::filesystem::path& savePath();
        // The start-up sequence, run by the start behaviour on the keep-alive object.
        static void Initialize();
        static void Load();
        static void LoadSettings();
        static void LoadSettingsData();
        static void LoadTextSettings();
        static void SetFrameRate();
        static void CheckPrivacyPolicy();
        static void ShowPrivacyPolicy();

        // Logging wrappers; they write nothing.
        template <class T>
        static void Log(const T&, const platform::GameObject* = nullptr) {}
        template <class T>
        static void LogWarning(const T&, const platform::GameObject* = nullptr) {}
        template <class T>
        static void LogError(const T&, const platform::GameObject* = nullptr) {}
        template <class T>
        static void EventLog(const T&, const platform::GameObject* = nullptr) {}
        template <class T>
        static void EventLogWarning(const T&, const platform::GameObject* = nullptr) {}
        template <class T>
        static void EventLogError(const T&, const platform::GameObject* = nullptr) {}

      private:
        static void LoadSaveData();
        static void LoadData();
    };

  protected:
    void onCreate() override;
};

// Returns every static of the shell (Kivo, loader, fade, analytics, ads, panels) to its
// program-start value, for tests and tools that run several games in one process.
void resetShellState();
// Drops a record held aside by Kivo::PlayAside (part of resetShellState).
void forgetRecordAside();
// Forgets which haptic closed the pacing gate (part of resetShellState).
void forgetHapticGateCloser();

}  // namespace carpool
