#pragma once
// Puts the look on a board scene: the models into the engine's mesh library and the road
// surface onto every road. The game scene does it when it is built; tools and tests that
// build the board part on its own call it themselves.

namespace platform {
class Engine;
}

namespace carpool::look {

void dressBoard(platform::Engine& engine);

}  // namespace carpool::look
