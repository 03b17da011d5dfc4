/*
 * Carries the daily level across scene reloads with a stage that goes from Menu to Playing to
 * Ended and back. Play sets Playing and asks for a reload; PrepareScene, run as the scene is
 * built, switches to a separate record and hands over the level. Finish stores the result and sets
 * Ended, and the next PrepareScene restores the player's record.
 */
#include "content/daily/daily_run.hpp"

#include <cmath>
#include <cstdio>

#include "platform/core/log.hpp"
#include "shell/initialize.hpp"
#include "shell/kivo.hpp"
#include "shell/panel_manager.hpp"
#include "shell/scene_numbers.hpp"

namespace carpool {

namespace {
// A win shown as minutes and seconds up to this many minutes; a longer one as a win.
constexpr int kShownMinutes = 99;
}  // namespace

DailyRun* DailyRun::find() {
    return Kivo::Init ? Kivo::Init->gameObject().getComponent<DailyRun>() : nullptr;
}

DailyRun* DailyRun::findOrMake() {
    if (DailyRun* run = find()) return run;
    return Kivo::Init ? &Kivo::Init->gameObject().addComponent<DailyRun>() : nullptr;
}

bool DailyRun::PrepareScene(GameSceneOptions& options) {
    DailyRun* run = find();
    if (!run) return false;
    if (run->stage_ == Stage::Ended) {
        run->stage_ = Stage::Menu;
        Kivo::EndAside();
    }
    // A run that has just gone from Ended to Menu also leaves here, with the options untouched.
    if (run->stage_ != Stage::Playing) return false;
    // A restart in mid-level comes through here again while already aside; the record in use then
    // stays instead of being made anew.
    if (!Kivo::PlayingAside()) {
        // Slots open by the level number; the coins go on from the player's.
        SaveData aside;
        // The record holds one less than the level number played: level 5 is stored as 4.
        aside.level = run->levelNumber_ - 1;
        aside.coins = Kivo::SaveData ? Kivo::SaveData->coins : 0;
        aside.privacyPolicyAccepted = Kivo::SaveData && Kivo::SaveData->privacyPolicyAccepted;
        Kivo::PlayAside(aside);
    }
    options.level = run->level_;
    return true;
}

void DailyRun::Keep(const std::string& date, std::shared_ptr<LevelScriptable> level,
                    int levelNumber) {
    date_ = date;
    level_ = std::move(level);
    levelNumber_ = levelNumber;
}

void DailyRun::Play() {
    if (!level_) return;
    stage_ = Stage::Playing;
    platform::log::info("daily level of " + date_ + " starts");
    if (PanelManager::manager) {
        PanelManager::manager->ReloadScene(false);
    } else {
        Kivo::ReloadScene(kGameSceneIndex);
    }
}

void DailyRun::Finish(bool won, float seconds) {
    // An end reported outside Playing is dropped, so a second report for the same play cannot
    // change the result.
    if (stage_ != Stage::Playing) return;
    stage_ = Stage::Ended;
    DailyBest result;
    result.date = date_;
    result.won = won;
    // Rounded to the nearest second, so 64.6 becomes 65; a negative time counts as 0.
    result.seconds = static_cast<int>(std::lround(std::max(seconds, 0.0f)));
    platform::log::info("daily level of " + date_ + (won ? " won in " : " lost after ") +
                        std::to_string(result.seconds) + " s");
    changePreferences([&result](Preferences& p) {
        if (betterDailyResult(result, p.daily)) p.daily = result;
    });
}

std::string dateText(const platform::LocalDate& date) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

std::string dailyEntryText(const DailyBest& best, const std::string& today) {
    if (best.date != today) return "NEW";
    if (!best.won) return "NOT WON";
    const int minutes = best.seconds / 60;
    // 5999 seconds still show as 99:59; from 6000 on, minutes is 100 and the text is just WON.
    if (minutes > kShownMinutes) return "WON";
    char text[24];
    std::snprintf(text, sizeof text, "BEST %d:%02d", minutes, best.seconds % 60);
    return text;
}

}  // namespace carpool
