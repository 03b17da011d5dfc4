#pragma once
// The game as each front end with a screen starts it: the device services' frames, the
// authored scenes, and the start scene loaded. The front end then runs the frames.

#include <memory>

#include "board/level_scriptable.hpp"

namespace platform {
class Engine;
}

namespace carpool::app {

// `level`, when given, is played in place of the one the save picks (a shared level).
void buildGame(platform::Engine& engine, std::shared_ptr<LevelScriptable> level = nullptr);

}  // namespace carpool::app
