#include "content/daily/daily_level_play.hpp"

#include "content/daily/daily_run.hpp"
#include "platform/core/engine.hpp"
#include "shell/kivo.hpp"
#include "shell/panel_manager.hpp"

namespace carpool {

void DailyLevelPlay::onStart() {
    Kivo::onEnd.add(
        [this](bool win) {
            if (DailyRun* run = DailyRun::find()) run->Finish(win, seconds_);
        },
        lifetime());
}

void DailyLevelPlay::onUpdate() {
    // After the scene's first-frame steps: the controller listens for the start by then,
    // and the panel manager has opened the menu this replaces.
    if (!started_) {
        started_ = true;
        if (PanelManager::manager) PanelManager::manager->StartGame();
        return;
    }
    if (Kivo::IsGame()) seconds_ += engine().time().deltaTime;
}

}  // namespace carpool
