#pragma once
// The game as each front end with a screen starts it: the device services' frames, the
// authored scenes, and the start scene loaded. The front end then runs the frames.

namespace platform {
class Engine;
}

namespace carpool::app {

void buildGame(platform::Engine& engine);

}  // namespace carpool::app
