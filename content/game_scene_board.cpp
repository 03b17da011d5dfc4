#include "content/scene_parts.hpp"

namespace carpool {

void buildGameSceneBoard(platform::Engine& engine) {
    engine.createObject("GameManager");
}

}  // namespace carpool
