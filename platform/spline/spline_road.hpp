#pragma once
// The road: a curve of control points in the object's own space, open or closed, with
// positions given as fractions (0 to 1) of its length, projection of world points onto
// it, and numbered groups of named triggers that followers fire as they pass them.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/component.hpp"
#include "platform/core/event.hpp"
#include "platform/spline/sampled_path.hpp"

namespace platform {

class SplineFollower;

// A point of the road in world space, with the fraction of the road's length at which
// it lies and the road's unit direction of travel there.
struct SplineSample {
    glm::vec3 position{0.0f};
    glm::vec3 direction{0.0f};
    double percent = 0.0;
};

// A named place on the road. It fires when a follower that reports its group passes it
// moving forward; listeners run in the order they were added and get the follower.
struct SplineTrigger {
    std::string name;
    double position = 0.0;  // fraction of the road's length
    bool enabled = true;
    Event<SplineFollower*> onCross;
};

struct SplineTriggerGroup {
    std::string name;
    // Owned one by one so that a trigger stays put while more are added.
    std::vector<std::unique_ptr<SplineTrigger>> triggers;

    SplineTrigger& addTrigger(double position, std::string name);
    std::size_t size() const { return triggers.size(); }
    SplineTrigger& operator[](std::size_t index) const { return *triggers.at(index); }
};

class SplineRoad : public Component {
  public:
    static constexpr int kDefaultResolution = 32;

    // --- shape (control points in this object's own space) ---
    void setPoints(std::vector<glm::vec3> localPoints);
    void setPoint(std::size_t index, glm::vec3 localPoint);  // grows the list if needed
    const std::vector<glm::vec3>& points() const { return points_; }
    std::size_t pointCount() const { return points_.size(); }
    void setClosed(bool closed);
    bool closed() const { return closed_; }
    void setType(CurveType type);
    CurveType type() const { return type_; }
    // Samples per segment for arc length and projection.
    void setResolution(int samplesPerSegment);
    int resolution() const { return resolution_; }
    // Brings the shape up to date at once. Queries do it by themselves when the points
    // changed; this is for code that wants the cost paid now.
    void rebuildImmediate() const;

    // --- queries (world space; a percent is clamped to [0, 1], or wrapped on a closed
    // road, where 0 and 1 are the same point) ---
    // Length in world units: the road's own length times its world scale.
    double length() const;
    glm::vec3 evaluatePosition(double percent) const;
    glm::vec3 evaluateDirection(double percent) const;
    SplineSample evaluate(double percent) const;
    // The road point nearest to a world point, searching the whole road.
    SplineSample project(glm::vec3 worldPoint) const;
    // A percent wrapped into [0, 1) on a closed road, clamped to [0, 1] on an open one.
    double normalizePercent(double percent) const;

    // --- triggers ---
    // Adds an empty group and returns its index (0, 1, ... in order of adding).
    int addTriggerGroup(std::string name = {});
    std::size_t triggerGroupCount() const { return groups_.size(); }
    // nullptr when out of range.
    SplineTriggerGroup* triggerGroup(int index);
    const SplineTriggerGroup* triggerGroup(int index) const;
    // Adds a trigger to an existing group (throws std::out_of_range for a missing one).
    SplineTrigger& addTrigger(int group, double percent, std::string name);

    // Fires the triggers that a follower passed moving forward from `from` over `span`
    // (a fraction of the road's length, at most one lap): those of the follower's current
    // group, enabled, in [from, from + span), with the end included on an open road that
    // the follower reached, in road order, across the seam of a closed road. The group is
    // read again before each trigger, and firing ends once a listener switches following
    // off, so a listener's change takes effect for the rest of the move.
    void fireCrossings(SplineFollower& follower, double from, double span);

  private:
    const SampledPath& path() const;
    double worldScale() const;

    std::vector<glm::vec3> points_;
    bool closed_ = false;
    CurveType type_ = CurveType::CatmullRom;
    int resolution_ = kDefaultResolution;
    mutable SampledPath path_;
    mutable bool dirty_ = true;
    std::vector<std::unique_ptr<SplineTriggerGroup>> groups_;
};

}  // namespace platform
