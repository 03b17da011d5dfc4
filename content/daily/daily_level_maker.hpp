#pragma once
// The menu's DAILY button at work: it reads today's date from the device, and when the
// day's level is not made yet it makes it a draft a frame (the web page has no threads,
// and a frame must not wait for the whole of it), showing the "making today's level"
// card meanwhile; then the daily level is played. The making belongs to the button: it
// stops with the scene.

#include <memory>
#include <string>

#include "platform/core/component.hpp"
#include "solver/daily_level.hpp"

namespace platform {
class GameObject;
class TextLabel;
}  // namespace platform

namespace carpool {

class DailyLevelMaker : public platform::Component {
  public:
    // Drafts made in one frame: one draft is a level drawn and measured by the solver,
    // a few tens of milliseconds at most.
    static constexpr int kDraftsPerFrame = 1;

    // Shown while the level is made; it keeps taps from the menu behind.
    platform::GameObject* makingCard = nullptr;
    // Its line that moves on with each draft, so the wait shows progress.
    platform::TextLabel* progress = nullptr;
    // The button's line under DAILY: the day's best, or why there is no level.
    platform::TextLabel* entry = nullptr;

    // The button: plays today's level, made first when needed.
    void Press();
    bool Making() const { return job_ != nullptr; }
    // Drafts made by the job under way (0 when none is).
    int Drafts() const { return job_ ? job_->drafts() : 0; }

  protected:
    void onUpdate() override;

  private:
    void finish();

    std::unique_ptr<solver::DailyLevelJob> job_;
    std::string date_;
};

}  // namespace carpool
