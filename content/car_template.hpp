#pragma once
// The car template (pref_clickable): the root with its ClickableObject and road
// follower, one look per design (car body, stick figures) each with its renderers,
// outline, animator, particles, count label and the collider that receives taps, the
// block and tube visuals, and the emoji icon.

#include "platform/core/engine.hpp"

namespace carpool {

// Builds one car object under `parent` and returns its root.
platform::GameObject& buildCarTemplate(platform::Engine& engine, platform::GameObject* parent);
// The same as a template value, for GameManager::pref_clickable.
platform::Template carTemplate();

// The camera that taps on cars are cast from ("Main Camera", looking down on the board
// at a slant and placed to fit it, BoardCamera), and the board's look (look::dressBoard).
// Part of every scene or tool run that plays the board by taps; the path search comes
// with the board part of the scene.
void buildCarSceneParts(platform::Engine& engine);

}  // namespace carpool
