#include "content/scene_parts.hpp"

namespace carpool {

void buildGameSceneShell(platform::Engine& engine) {
    engine.createObject("Canvas");
}

}  // namespace carpool
