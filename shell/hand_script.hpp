#pragma once
// An on-screen hand that follows the player's finger: shown while the finger is down (or
// always), pressing its animation with the finger, and placed under it at once or,
// with lerp, gliding after it in game time. The behaviour sits on an object that stays
// shown (it could not show the hand again from a hidden one). To guide the player it
// can instead point at an object of the board: shown over it, through the main camera,
// tapping at it in game time.

#include <glm/vec2.hpp>

#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/render/data/render_components.hpp"

namespace carpool {

class HandScript : public platform::Component {
  public:
    bool alwaysOnDisplay = false;
    platform::GameObject* parent = nullptr;  // the hand, shown, hidden and moved
    platform::Animator* anim = nullptr;      // its press animation
    bool lerp = false;
    float lerpSpeed = 4.0f;
    // False: shown only while it points at something.
    bool followFinger = true;
    // Guidance: the object the hand points at instead of following the finger; null for none.
    const platform::GameObject* pointAt = nullptr;
    // One tap of the pointing hand, down and back up: its period and depth in pixels per
    // pixel of screen height.
    static constexpr float kTapSeconds = 0.9f;
    static constexpr float kTapDepth = 0.012f;

  protected:
    void onStart() override;
    void onLateUpdate() override;

  private:
    glm::vec2 pointer() const;  // the finger, in pixels from the bottom-left corner
    // Shows the hand over pointAt, false when that is not on the screen.
    bool Point();
    glm::vec2 position_{0.0f};  // the hand, likewise
    float tapTime_ = 0.0f;      // into the pointing hand's tap
};

}  // namespace carpool
