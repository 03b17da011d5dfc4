/*
 * A press either plays the level already kept for today or creates a job, which onUpdate then
 * steps each frame; finish hands the outcome to the DailyRun, whose Play leads to the scene
 * reload. job_ doubles as the busy flag, so further presses do nothing while it is set. date_ is
 * fixed at the press, so a making that runs past midnight still counts for the day it began.
 */
#include "content/daily/daily_level_maker.hpp"

#include <algorithm>

#include "board/scene_data.hpp"
#include "content/daily/daily_run.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/resources.hpp"
#include "platform/device/common/device.hpp"
#include "platform/ui/ui_components.hpp"
#include "solver/level_shape.hpp"

namespace carpool {

void DailyLevelMaker::Press() {
    if (job_) return;
    DailyRun* run = DailyRun::findOrMake();
    if (!run) return;
    const platform::LocalDate today = platform::device().calendar().today();
    date_ = dateText(today);
    if (run->Has(date_)) {
        run->Play();
        return;
    }
    // The scene the game ships with, as `carpool-tool generate --daily` makes it.
    const SceneData::Settings scene =
        loadSceneData(gameSceneDataPath(), platform::assets::root()).data.settings;
    job_ = std::make_unique<solver::DailyLevelJob>(
        solver::CalendarDate{today.year, today.month, today.day}, solver::shapesFolder(), scene);
    platform::log::info("making the daily level of " + date_);
    if (makingCard) makingCard->setActive(true);
    if (progress) progress->text = "";
}

void DailyLevelMaker::onUpdate() {
    if (!job_) return;
    // Decoding notes a colour sample per image and draft; only what goes wrong is news.
    const platform::LogLevel shown = platform::log::stderrLevelInUse();
    // The higher of the two levels is used, so a level already above Warning is kept. It is put
    // back right after the step, so other code logs as before.
    platform::log::setStderrLevel(std::max(shown, platform::LogLevel::Warning));
    const bool over = job_->step(kDraftsPerFrame);
    platform::log::setStderrLevel(shown);
    // Zero to three dots in turn: 5 drafts give 5 % 4 = 1 dot, 8 drafts give none.
    if (progress) progress->text = std::string(static_cast<std::size_t>(job_->drafts() % 4), '.');
    if (over) finish();
}

void DailyLevelMaker::finish() {
    solver::DailyLevel daily = std::move(*job_).result();
    // Cleared on every outcome, so after a failure the button can be pressed again.
    job_.reset();
    DailyRun* run = DailyRun::findOrMake();
    if (!daily.report.sketch || !run) {
        platform::log::warning("no daily level for " + date_ + ": " + daily.report.error);
        if (makingCard) makingCard->setActive(false);
        if (entry) entry->text = "NONE TODAY";
        return;
    }
    run->Keep(date_, std::make_shared<LevelScriptable>(std::move(daily.report.level)),
              daily.report.levelNumber);
    // The card stays up behind the fade until the scene reloads.
    run->Play();
}

}  // namespace carpool
