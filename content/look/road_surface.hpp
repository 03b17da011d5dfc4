#pragma once
// The road as the player sees it: a strip of asphalt with a dashed centre line that
// follows the road's curve (its control points, open or closed, straight or smooth), the
// ground inside a closed road paved too, built into the mesh library from the start and
// whenever the road's shape changes. On the road's object; the strip is drawn by a child,
// in the road's own space.

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/component.hpp"
#include "platform/render/data/mesh.hpp"
#include "platform/spline/sampled_path.hpp"

namespace platform {
class SplineRoad;
}

namespace carpool::look {

class RoadSurface : public platform::Component {
  public:
    static constexpr const char* kMeshName = "road";
    static constexpr float kWidth = 0.76f;

    platform::SplineRoad* road = nullptr;

    void onCreate() override;
    void onLateUpdate() override;

  private:
    // Builds the mesh again when the road's shape has changed since.
    void build();

    std::vector<glm::vec3> builtPoints_;
    bool builtClosed_ = false;
    platform::CurveType builtType_ = platform::CurveType::Linear;
    bool built_ = false;
};

// The strip (with the ground inside a closed road) and its dashes for a road of these
// control points (in the road's space): [Asphalt, RoadPaint]. Empty for fewer than two
// points.
platform::Mesh roadModel(const std::vector<glm::vec3>& points, bool closed,
                         platform::CurveType type, int resolution);

}  // namespace carpool::look
