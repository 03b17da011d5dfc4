#pragma once
// The game's hint: asked for by the game panel's hint button, it waits until the board is
// at rest, reads it into the rules model and asks the solver for the car to tap next. It
// shows that car with a marker bobbing over it (its child object, until a car is sent off
// or the level ends), or, when no sequence of taps wins any more, the panel's notice that
// offers a retry.

#include <cstddef>
#include <memory>
#include <optional>

#include "platform/core/component.hpp"
#include "solver/rules_model.hpp"
#include "solver/solve.hpp"

namespace platform {
class GameObject;
}

namespace carpool {

class ClickableObject;

class HintScript : public platform::Component {
  public:
    // Far more than the largest level needs to find a win; bounds the frame a hint takes.
    static constexpr std::size_t kMaxStates = 200'000;
    // The marker's mesh in the mesh library.
    static constexpr const char* kMarkerMesh = "hint_marker";

    // Shown when the level can no longer be won; its button retries.
    platform::GameObject* cannotWinNotice = nullptr;
    // The player's hint shows its marker, notice and log lines; a quiet one (the first
    // levels' guidance) only finds the car, for another to point at.
    bool shown = true;

    // The hint button: a hint once the board is at rest.
    void Request();
    // The last hint given (none before the first).
    const std::optional<solver::Hint>& lastHint() const { return last_; }
    // The car the marker stands over, null when none is shown.
    const ClickableObject* hintedCar() const { return car_; }
    const platform::GameObject* marker() const { return marker_; }

  protected:
    void onCreate() override;
    void onLateUpdate() override;

  private:
    // False while the board cannot be read yet.
    bool give();
    void clearMarker();
    void placeMarker();

    bool requested_ = false;
    std::optional<solver::Hint> last_;
    std::unique_ptr<solver::RulesModel> model_;
    ClickableObject* car_ = nullptr;
    // Cars sent off when the marker was shown: any further one ends the hint.
    std::size_t sentOff_ = 0;
    platform::GameObject* marker_ = nullptr;
};

}  // namespace carpool
