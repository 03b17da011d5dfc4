#pragma once
// An on-screen hand that follows the player's finger: shown while the finger is down (or
// always), pressing its animation with the finger, and placed under it at once or,
// with lerp, gliding after it in game time. The behaviour sits on an object that stays
// shown (it could not show the hand again from a hidden one).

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

  protected:
    void onStart() override;
    void onLateUpdate() override;

  private:
    glm::vec2 pointer() const;  // the finger, in pixels from the bottom-left corner
    glm::vec2 position_{0.0f};  // the hand, likewise
};

}  // namespace carpool
