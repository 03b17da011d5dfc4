#pragma once
// What the player sees and hears the moment a level ends, before its end panel: on a
// win, a burst of confetti from the board's slot row and the win sting, then the coins
// won flying one after another from there to the coin counter, which counts up as each
// lands (each with its ring); on a loss, the lose sting. The panels follow at their own
// times (the win panel 1 s after the win, as before): all of this happens before it.
// Confetti and coins are images on a layer of the panel canvas, moved in screen space;
// the flights count real time, like the shell's other delays.

#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/component.hpp"

namespace platform {
class GameObject;
class TextLabel;
}  // namespace platform

namespace carpool {

class LevelEndMoment : public platform::Component {
  public:
    // When the coins leave, one after another, and how long each flies (seconds after
    // the win): the last lands before the win panel comes at 1 s.
    static constexpr float kFirstCoin = 0.1f;
    static constexpr float kCoinGap = 0.05f;
    static constexpr float kFlight = 0.45f;
    // How long a piece of confetti is seen.
    static constexpr float kConfettiSeconds = 1.4f;

    // Authored, on a full-screen layer of the panel canvas and hidden until the win: the
    // pieces of confetti, the coin images that fly, the counter's coin icon they fly to
    // and the balance label.
    std::vector<platform::GameObject*> confetti;
    std::vector<platform::GameObject*> flyingCoins;
    platform::GameObject* counterIcon = nullptr;
    platform::TextLabel* counter = nullptr;

    // A won level's moment is under way: coins are still to land.
    bool coinsInFlight() const { return flying_; }

  protected:
    // Listens for the end of a level from before its first frame, as the controller does.
    void onStart() override;
    void onUpdate() override;

  private:
    void Win();
    // Where the coins start and land, in pixels from the bottom-left corner.
    void PlaceFlight();
    void Fly(double seconds);
    // Thrown up from where the coins start, falling under gravity, fluttering.
    void Scatter(double seconds);
    void Land(std::size_t coin);

    bool flying_ = false;
    double startedAt_ = 0.0;  // real time of the win
    bool placed_ = false;
    int balanceBefore_ = 0;
    int coinsToFly_ = 0;
    std::size_t landed_ = 0;
    double lastLanding_ = 0.0;  // seconds after the win
    glm::vec2 from_{0.0f}, to_{0.0f};
};

}  // namespace carpool
