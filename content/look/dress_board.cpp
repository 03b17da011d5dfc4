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
    for (platform::SplineRoad* road : engine.findAll<platform::SplineRoad>()) {
        if (road->gameObject().getComponent<RoadSurface>()) continue;
        road->gameObject().addComponent<RoadSurface>().road = road;
    }
}

}  // namespace carpool::look
