#pragma once
// Object templates of the board: bottom ground tile, top ground tile, parking slot,
// passenger and the frame. Plain objects with the components the game needs; their look
// is given elsewhere.

#include <string>

#include "platform/core/engine.hpp"

namespace carpool::templates {

// Bottom ground tile "Field": a Waypoint and a FieldScript, with its "grid" marking child.
platform::GameObject& groundTile(platform::Engine& engine, platform::GameObject* parent);
// Top ground tile "FieldTop".
platform::GameObject& topTile(platform::Engine& engine, platform::GameObject* parent);
// Parking slot "MiddleField": a FieldScript with its icon (hidden until a car is
// assigned), its lock overlay (hidden) and the lock's "LVL " label.
platform::GameObject& slot(platform::Engine& engine, platform::GameObject* parent);
// Passenger "Collectable": a CollectableObject and an Animator with the flag "isWalking"
// and the float "speed" (the trigger "jump" is set when it fires), its model child
// carrying the ColorSetter.
platform::GameObject& passenger(platform::Engine& engine, platform::GameObject* parent);
// A frame with its ten pieces as children, wired into its BorderScript.
platform::GameObject& frame(platform::Engine& engine, platform::GameObject* parent,
                            const std::string& name);

}  // namespace carpool::templates
