#pragma once
// The loader of the start scene: counts pending load operations and, when the count drops
// to zero, ends loading through one of two loaders — a direct load of the game scene
// behind a fade, or a background load that is switched in behind a fade.

#include <memory>
#include <string_view>

#include "platform/core/component.hpp"
#include "platform/core/event.hpp"
#include "platform/core/scene_loading.hpp"

namespace carpool {

class LoadScript : public platform::Component {
  public:
    static LoadScript* loadScript;
    static int _loadOperation;
    static float loadProgress;

    // Runs (every subscriber) whenever a check finds the count at zero or below.
    platform::Event<> loadEnd;

    // `add` true takes one operation, false gives one back; `debug` names it in the log.
    static void AddLoadOperation(bool add, std::string_view debug);
    void CheckLoadOperations();
    static float GetLoadProgress() { return loadProgress; }

    class DirectlyLoad;
    class AsyncLoad;

  protected:
    void onCreate() override;
    void onStart() override;
};

class LoadScript::DirectlyLoad : public platform::Component {
  public:
    void Load();

  protected:
    void onCreate() override;
    void onStart() override;
};

class LoadScript::AsyncLoad : public platform::Component {
  public:
    std::shared_ptr<platform::AsyncSceneLoad> asyncLoad;
    void Load();

  protected:
    void onCreate() override;
    void onStart() override;
    void onLateUpdate() override;

  private:
    void StartLoad();
};

}  // namespace carpool
