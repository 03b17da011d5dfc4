#include "content/scene_parts.hpp"

namespace carpool {

void buildStartScene(platform::Engine& engine) {
    engine.createObject("Start");
}

}  // namespace carpool
