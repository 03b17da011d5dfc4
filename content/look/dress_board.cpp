#include "content/look/dress_board.hpp"

#include "content/look/models.hpp"
#include "content/look/road_surface.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/render/data/mesh.hpp"
#include "platform/spline/spline_road.hpp"

namespace carpool::look {

void dressBoard(platform::Engine& engine) {
    registerLookMeshes(engine.service<platform::MeshLibrary>());
    // Looked for through the objects, not the engine's list: while a scene is being built
    // its components are not created yet, and the engine lists only created ones.
    for (std::size_t i = 0; i < engine.rootCount(); ++i) {
        for (platform::SplineRoad* road :
             engine.root(i)->getComponentsInChildren<platform::SplineRoad>(true)) {
            if (road->gameObject().getComponent<RoadSurface>()) continue;
            road->gameObject().addComponent<RoadSurface>().road = road;
        }
    }
}

}  // namespace carpool::look
