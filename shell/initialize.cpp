/*
 * Sorts out what a new start object does: give way to an existing one, send the game to scene 0,
 * or register itself, stay alive and run the start-up.
 */
#include "shell/initialize.hpp"

#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "shell/kivo.hpp"

namespace carpool {

void Initialize::Init() {
    if (Kivo::Init) {
        // A keep-alive object from an earlier start exists; this one goes away.
        setEnabled(false);
        gameObject().setActive(false);
        engine().destroy(gameObject());
        return;
    }
    // Nothing is registered on this path, so the start object of scene 0 still finds Init null and
    // can take over.
    if (engine().activeSceneIndex() != 0) {
        Kivo::LoadScene(0);
        return;
    }
    registerSingleton(Kivo::Init);
    engine().keepAlive(gameObject());
    Kivo::Hide::Initialize();
}

void DisableOnRelease::onCreate() {
    // Without settings the object stays active.
    if (Kivo::Settings && Kivo::Settings->releaseSettings.buildType ==
                              SettingsData::ReleaseSettings::BuildType::release) {
        gameObject().setActive(false);
    }
}

}  // namespace carpool
