#pragma once
// The first levels' guidance: on a tutorial level the finger hand points at the car the
// hint would tap, from the start of the level until the player sends a car off; then it
// goes and does not come back for that attempt. Levels past the tutorials show no hand.
// A won level is not played again (the saved level moves on), so its guidance never
// returns.

#include "platform/core/component.hpp"

namespace carpool {

class HandScript;
class HintScript;

class TutorialGuide : public platform::Component {
  public:
    // Authored: the hint that finds the car and the hand that points at it.
    HintScript* hint = nullptr;
    HandScript* hand = nullptr;

    // The hand is guiding (asked for the hint or pointing).
    bool guiding() const { return guiding_; }

  protected:
    void onLateUpdate() override;

  private:
    void Begin();
    void End();

    bool wasPlaying_ = false;
    bool guiding_ = false;
    bool pointed_ = false;
};

}  // namespace carpool
