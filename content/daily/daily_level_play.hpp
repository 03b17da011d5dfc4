#pragma once
// In a game scene that plays the daily level: the level starts at once (the player pressed
// DAILY for it), the seconds of play are counted on the game's clock, and its end goes
// to the daily run as the day's result.

#include "platform/core/component.hpp"

namespace carpool {

class DailyLevelPlay : public platform::Component {
  public:
    float Seconds() const { return seconds_; }

  protected:
    void onStart() override;
    void onUpdate() override;

  private:
    bool started_ = false;
    float seconds_ = 0.0f;
};

}  // namespace carpool
