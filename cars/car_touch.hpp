#pragma once
// Which car a touch meant. A fingertip covers several millimetres and lands a millimetre or
// two from where its owner aims, while a late level's cell is about four millimetres across
// on a phone. So a touch picks a car that can leave under the finger; else the nearest car
// that can leave whose on-screen footprint lies within kTouchMarginMm of the touch; only
// then a car that cannot leave (under the finger first), since a refused car only shakes.
// Where no car is near, the touch picks what lies under it, as any tap would.
// CarTouch installs this choice as the tap router's picker while it is enabled, so taps in
// the game, the level tool and the tests all pick through the same code.

#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/component.hpp"

namespace platform {
class Engine;
class GameObject;
struct ScreenProjection;
}  // namespace platform

namespace carpool {

class ClickableObject;
class GameManager;

// How far from a car's footprint a touch still reaches it: about half a fingertip.
inline constexpr float kTouchMarginMm = 3.0f;

// A car's footprint on the screen: the box around its collider cut level at half its
// height, as the main camera sees it, in pixels from the top left (as pointer positions
// are). Neighbours' footprints barely meet, so the margin counts from the car itself.
struct Footprint {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    glm::vec2 center() const { return 0.5f * (min + max); }
    glm::vec2 size() const { return max - min; }
    // Pixels from the point to the box; 0 inside it.
    float distanceTo(glm::vec2 point) const;
};
// None for a car without a shown collider, or without a camera.
std::optional<Footprint> carFootprint(platform::Engine& engine, const ClickableObject& car);
// The same through the main camera's projection, made once for many cars.
std::optional<Footprint> carFootprint(const platform::ScreenProjection& toScreen,
                                      const ClickableObject& car);

// A car on the grid that a tap acts on (it refuses or departs): shown, still in its cell,
// neither sent off, parked nor full.
bool takesTouches(const GameManager& gm, const ClickableObject& car);

// The car a touch at a screen point (pixels from the top left) picks, or null when no car
// is under it or near it. `hit` is what the camera's ray hits first there
// (TapRouter::pickUnder): a caller that falls back on it passes it in, so it is asked once.
ClickableObject* pickCar(platform::Engine& engine, glm::vec2 screenPoint,
                         platform::GameObject* hit);
ClickableObject* pickCar(platform::Engine& engine, glm::vec2 screenPoint);

// While enabled, taps on the board pick through pickCar and fall back on what lies under
// the finger.
class CarTouch : public platform::Component {
  protected:
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
};

}  // namespace carpool
