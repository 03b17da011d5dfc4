#pragma once
// A curve through a list of points (straight segments or Catmull-Rom), sampled into an
// arc-length table so that it can be walked at constant speed, evaluated by distance and
// searched for the point nearest to another. Shared by the road and by path tweens.

#include <cstddef>
#include <span>
#include <vector>

#include <glm/glm.hpp>

namespace platform {

enum class CurveType {
    Linear,      // straight segments between the points
    CatmullRom,  // a smooth curve through every point
};

class SampledPath {
  public:
    static constexpr int kDefaultResolution = 10;

    SampledPath() = default;
    SampledPath(std::span<const glm::vec3> points, bool closed, CurveType type,
                int resolution = kDefaultResolution) {
        build(points, closed, type, resolution);
    }

    // `resolution` is the number of samples per segment (at least 1). A closed path has a
    // segment from the last point back to the first. An open Catmull-Rom path repeats
    // its end points as their own neighbours, so it starts and ends along its end segments.
    void build(std::span<const glm::vec3> points, bool closed, CurveType type,
               int resolution = kDefaultResolution);

    bool empty() const { return points_.empty(); }
    bool closed() const { return closed_; }
    std::size_t pointCount() const { return points_.size(); }
    // Length along the sampled curve.
    double length() const { return distances_.empty() ? 0.0 : distances_.back(); }
    // Distance along the path at which it passes control point `index`.
    double distanceAtPoint(std::size_t index) const;

    // Position and unit tangent at a distance along the path, clamped to [0, length]. A
    // path without length gives its first point and a zero direction.
    glm::vec3 position(double distance) const;
    glm::vec3 direction(double distance) const;
    // Distance along the path of the point nearest to `point`, searching the whole path.
    double nearest(glm::vec3 point) const;

  private:
    // The segment at parameter u: its ends p1 and p2, their neighbours p0 and p3 (an open
    // path's ends are their own neighbours) and the fraction s of the way from p1 to p2.
    struct Piece {
        glm::vec3 p0, p1, p2, p3;
        float s = 0.0f;
    };

    std::size_t segmentCount() const;
    // u runs from 0 to segmentCount(); its integer values are the control points.
    Piece piece(double u) const;
    glm::vec3 curve(double u) const;
    double parameterAt(double distance) const;
    double distanceAtParameter(double u) const;

    std::vector<glm::vec3> points_;
    bool closed_ = false;
    CurveType type_ = CurveType::Linear;
    int resolution_ = kDefaultResolution;
    std::vector<glm::vec3> samples_;  // curve(i / resolution_)
    std::vector<double> distances_;   // arc length up to each sample
};

}  // namespace platform
