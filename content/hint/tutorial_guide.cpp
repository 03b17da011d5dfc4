/*
 * Follows the play flag: its rise asks the hint for a car once, each later frame hands the hinted
 * car to the hand, and its fall or the loss of that car clears the hand.
 */
#include "content/hint/tutorial_guide.hpp"

#include <algorithm>

#include "board/level_spawn_manager.hpp"
#include "cars/clickable_object.hpp"
#include "content/hint/hint_script.hpp"
#include "platform/core/game_object.hpp"
#include "shell/hand_script.hpp"
#include "shell/kivo.hpp"

namespace carpool {

namespace {
bool tutorialLevel() {
    const LevelSpawnManager* levels = LevelSpawnManager::scr;
    if (!levels) return false;
    // The saved level counts from 0 and the list from 1, so a saved 2 matches an entry of 3.
    const long long number = static_cast<long long>(Kivo::GetLevel()) + 1;
    return std::any_of(levels->tutorialLevels.begin(), levels->tutorialLevels.end(),
                       [number](int level) { return level == number; });
}
}  // namespace

void TutorialGuide::Begin() {
    if (!hint || !hand || !tutorialLevel()) return;
    guiding_ = true;
    pointed_ = false;
    hint->Request();
}

void TutorialGuide::End() {
    guiding_ = false;
    // Also reached when Begin returned early, so the hand may be unset.
    if (hand) hand->pointAt = nullptr;
}

void TutorialGuide::onLateUpdate() {
    // A level starts and ends with the play flag.
    const bool playing = Kivo::IsGame();
    if (playing && !wasPlaying_) Begin();
    if (!playing && wasPlaying_) End();
    wasPlaying_ = playing;
    if (!guiding_) return;
    const ClickableObject* car = hint->hintedCar();
    if (car) {
        hand->pointAt = &car->gameObject();
        // Until this is set, having no hinted car means waiting, not the end.
        pointed_ = true;
    } else if (pointed_) {
        // The hint ends when a car is sent off: the player has tapped.
        End();
    }
}

}  // namespace carpool
