/*
 * Keeps a static count of pending load operations and leaves the start scene once a check finds
 * none left. Creating the component takes the first operation, and starting it builds a "Loader"
 * object with one of the two loader components. Both subscribe to loadEnd in onCreate, tied to
 * their lifetime, and answer it with a closing fade whose callback brings in the game scene and
 * then reports LoadSceneFinished. The background loader also starts its load behind the opening
 * fade and publishes its progress in loadProgress.
 */
#include "shell/load_script.hpp"

#include <algorithm>
#include <string>

#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "shell/event_script.hpp"
#include "shell/fade_script.hpp"
#include "shell/kivo.hpp"
#include "shell/scene_numbers.hpp"

namespace carpool {

LoadScript* LoadScript::loadScript = nullptr;
int LoadScript::_loadOperation = 0;
float LoadScript::loadProgress = 0.0f;

namespace {

SettingsData::LoadSettings::LoadingType loadingType() {
    return Kivo::Settings ? Kivo::Settings->loadSettings.loadingType
                          : SettingsData::LoadSettings::LoadingType::directly;
}
}  // namespace

// The count changes even while no LoadScript is registered; only the check needs one. With "Init"
// pending at 1, another take makes 2, and loadEnd is raised when both have been given back.
void LoadScript::AddLoadOperation(bool add, std::string_view debug) {
    _loadOperation += add ? 1 : -1;
    platform::log::info(std::string("Kivo: load operation ") + (add ? "taken" : "given back") +
                        " (" + std::string(debug) + "), " + std::to_string(_loadOperation) +
                        " pending");
    if (loadScript) loadScript->CheckLoadOperations();
}

void LoadScript::CheckLoadOperations() {
    if (_loadOperation <= 0) loadEnd.raise();
}

void LoadScript::onCreate() {
    registerSingleton(loadScript);
    AddLoadOperation(true, "Init");
}

void LoadScript::onStart() {
    // The loader belongs to the start scene and goes with it.
    platform::GameObject& loader = engine().createObject("Loader");
    if (loadingType() == SettingsData::LoadSettings::LoadingType::async) {
        loader.addComponent<AsyncLoad>();
    } else {
        loader.addComponent<DirectlyLoad>();
    }
}

// ---------------------------------------------------------------- direct

void LoadScript::DirectlyLoad::onCreate() {
    if (loadScript) loadScript->loadEnd.add([this] { Load(); }, lifetime());
    loadProgress = 1.0f;
}

void LoadScript::DirectlyLoad::onStart() {
    FadeScript::StartFade(false, nullptr);
}

void LoadScript::DirectlyLoad::Load() {
    // This callback captures nothing of the component, so it needs no lifetime check, unlike the
    // callbacks of the background loader.
    FadeScript::StartFade(true, [] {
        Kivo::LoadScene(kGameSceneIndex);
        EventScript::LoadSceneFinished();
    });
}

// ---------------------------------------------------------------- background

void LoadScript::AsyncLoad::onCreate() {
    platform::log::info("Kivo: Loading async");
    if (loadScript) loadScript->loadEnd.add([this] { Load(); }, lifetime());
}

void LoadScript::AsyncLoad::onStart() {
    platform::Lifetime alive = lifetime();
    FadeScript::StartFade(false, [this, alive] {
        if (!alive.expired()) StartLoad();
    });
}

void LoadScript::AsyncLoad::StartLoad() {
    // Both the opening fade and Load() come here, so a load already under way is kept.
    if (asyncLoad) return;
    asyncLoad = engine().loadSceneAsync(kGameSceneIndex);
    if (asyncLoad) asyncLoad->allowSceneActivation = false;
}

void LoadScript::AsyncLoad::onLateUpdate() {
    // A progress of 0.45 shows as 0.5, and from 0.9 upwards the bar reads full.
    if (asyncLoad) loadProgress = std::min(asyncLoad->progress() / 0.9f, 1.0f);
}

void LoadScript::AsyncLoad::Load() {
    // Loading may end before the opening fade has started the background load; the
    // closing fade replaces that fade's callback, so start the load here.
    StartLoad();
    platform::Lifetime alive = lifetime();
    FadeScript::StartFade(true, [this, alive] {
        if (alive.expired()) return;
        if (asyncLoad) asyncLoad->allowSceneActivation = true;
        EventScript::LoadSceneFinished();
    });
}

}  // namespace carpool
