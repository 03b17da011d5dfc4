/*
 * Places a sampled path in the world and addresses it by fractions of its length. Setters only
 * mark the path dirty, and path() rebuilds it on the next read, so several changes cost one
 * rebuild and readers must go through path() instead of path_. Sampling and searching happen in
 * the road's own space; evaluate and project convert to and from world space. fireCrossings works
 * on the same fractions to raise the triggers a follower has passed.
 */
#include "platform/spline/spline_road.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/core/game_object.hpp"
#include "platform/core/transform.hpp"
#include "platform/spline/spline_follower.hpp"

namespace platform {

// The group holds triggers by pointer, so the returned reference stays good as more are added.
SplineTrigger& SplineTriggerGroup::addTrigger(double position, std::string triggerName) {
    auto trigger = std::make_unique<SplineTrigger>();
    trigger->name = std::move(triggerName);
    trigger->position = std::clamp(position, 0.0, 1.0);
    triggers.push_back(std::move(trigger));
    return *triggers.back();
}

void SplineRoad::setPoints(std::vector<glm::vec3> localPoints) {
    points_ = std::move(localPoints);
    dirty_ = true;
}

void SplineRoad::setPoint(std::size_t index, glm::vec3 localPoint) {
    // A gap before the index is filled with the same point: with two points, setting index 4 makes
    // five, the last three alike.
    if (index >= points_.size()) points_.resize(index + 1, localPoint);
    points_[index] = localPoint;
    dirty_ = true;
}

void SplineRoad::setClosed(bool closed) {
    closed_ = closed;
    dirty_ = true;
}

void SplineRoad::setType(CurveType type) {
    type_ = type;
    dirty_ = true;
}

void SplineRoad::setResolution(int samplesPerSegment) {
    resolution_ = std::max(1, samplesPerSegment);
    dirty_ = true;
}

void SplineRoad::rebuildImmediate() const {
    path_.build(points_, closed_, type_, resolution_);
    dirty_ = false;
}

const SampledPath& SplineRoad::path() const {
    if (dirty_) rebuildImmediate();
    return path_;
}

double SplineRoad::worldScale() const {
    // Fractions are measured in the road's own space; a uniform world scale only
    // stretches them.
    const glm::vec3 s = glm::abs(transform().lossyScale());
    // The mean of the three axes, which for a uniform scale is that scale; abs keeps a mirrored
    // road's length positive.
    return (s.x + s.y + s.z) / 3.0;
}

double SplineRoad::length() const {
    return path().length() * worldScale();
}

double SplineRoad::normalizePercent(double percent) const {
    // NaN and infinities would pass through floor and clamp into the table lookups, so they become
    // the start.
    if (!std::isfinite(percent)) return 0.0;
    if (!closed_) return std::clamp(percent, 0.0, 1.0);
    // Wraps both ways: 1.25 becomes 0.25 and -0.25 becomes 0.75.
    const double wrapped = percent - std::floor(percent);
    // A tiny negative fraction such as -1e-20 rounds to exactly 1 after the subtraction; it
    // becomes 0 so the result stays below 1.
    return wrapped >= 1.0 ? 0.0 : wrapped;
}

SplineSample SplineRoad::evaluate(double percent) const {
    const SampledPath& p = path();
    SplineSample out;
    out.percent = normalizePercent(percent);
    if (p.empty()) return out;
    const double distance = out.percent * p.length();
    const glm::mat4 toWorld = transform().localToWorld();
    out.position = glm::vec3(toWorld * glm::vec4(p.position(distance), 1.0f));
    // The 3x3 part leaves out the translation, which must not affect a direction. Scale changes
    // the length, hence the normalizing below.
    const glm::vec3 dir = glm::mat3(toWorld) * p.direction(distance);
    const float len = glm::length(dir);
    out.direction = len > 1e-7f ? dir / len : glm::vec3(0.0f);
    return out;
}

glm::vec3 SplineRoad::evaluatePosition(double percent) const {
    return evaluate(percent).position;
}

glm::vec3 SplineRoad::evaluateDirection(double percent) const {
    return evaluate(percent).direction;
}

// Searches in local space and divides by the local length, so the world scale does not enter the
// fraction. A road without length gives its start.
SplineSample SplineRoad::project(glm::vec3 worldPoint) const {
    const SampledPath& p = path();
    if (p.empty() || p.length() <= 0.0) return evaluate(0.0);
    const glm::vec3 local = transform().inverseTransformPoint(worldPoint);
    return evaluate(p.nearest(local) / p.length());
}

int SplineRoad::addTriggerGroup(std::string name) {
    auto group = std::make_unique<SplineTriggerGroup>();
    group->name = std::move(name);
    groups_.push_back(std::move(group));
    return static_cast<int>(groups_.size()) - 1;
}

SplineTriggerGroup* SplineRoad::triggerGroup(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= groups_.size()) return nullptr;
    return groups_[static_cast<std::size_t>(index)].get();
}

const SplineTriggerGroup* SplineRoad::triggerGroup(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= groups_.size()) return nullptr;
    return groups_[static_cast<std::size_t>(index)].get();
}

SplineTrigger& SplineRoad::addTrigger(int group, double percent, std::string name) {
    SplineTriggerGroup* g = triggerGroup(group);
    // An unknown group throws here, whereas triggerGroup answers it with nullptr.
    if (!g) throw std::out_of_range("no trigger group " + std::to_string(group));
    return g->addTrigger(percent, std::move(name));
}

void SplineRoad::fireCrossings(SplineFollower& follower, double from, double span) {
    if (span <= 0.0) return;
    // At most one lap counts, so a very long move raises no trigger twice.
    span = std::min(span, 1.0);
    const double to = from + span;

    struct Crossing {
        double ahead;  // fraction of the road from `from` to the trigger
        int group;
        std::size_t index;
    };
    // Crossings of every group, so that a listener switching the follower's group lets
    // the rest of this move report the new group's triggers.
    std::vector<Crossing> crossings;
    for (std::size_t g = 0; g < groups_.size(); ++g) {
        const auto& triggers = groups_[g]->triggers;
        for (std::size_t i = 0; i < triggers.size(); ++i) {
            double pos = triggers[i]->position;
            double ahead;
            if (closed_) {
                if (pos >= 1.0) pos = 0.0;  // the seam: 1 is the same place as 0
                ahead = pos - from;
                if (ahead < 0.0) ahead += 1.0;
                if (ahead >= span) continue;
            } else {
                if (pos < from) continue;
                // No later move can start beyond the end of an open road, so a trigger at exactly
                // 1 belongs to the move that arrives there. A follower already at the end has a
                // span of 0 and does not fire it again.
                const bool reachedEnd = to >= 1.0;
                if (pos > to || (pos == to && !reachedEnd)) continue;
                ahead = pos - from;
            }
            crossings.push_back({ahead, static_cast<int>(g), i});
        }
    }
    // Listeners hear the triggers in the order they are passed, which on a closed road is by
    // distance ahead, not by position. Ties go by group, then by order of adding.
    std::stable_sort(crossings.begin(), crossings.end(), [](const Crossing& a, const Crossing& b) {
        if (a.ahead != b.ahead) return a.ahead < b.ahead;
        if (a.group != b.group) return a.group < b.group;
        return a.index < b.index;
    });

    // move can also be called while following is off. Only a follower that was following and is
    // switched off by a listener stops the rest.
    const bool wasFollowing = follower.follow();
    // A copy of the token, because the follower may be destroyed by a listener; it must be tested
    // before the follower is touched again.
    const Lifetime followerAlive = follower.lifetime();
    for (const Crossing& c : crossings) {
        if (expired(followerAlive)) return;
        if (wasFollowing && !follower.follow()) return;
        if (c.group != follower.triggerGroup()) continue;
        SplineTrigger& trigger = *groups_[static_cast<std::size_t>(c.group)]->triggers[c.index];
        // Read at the moment of firing, so a listener can disable a trigger lying further along
        // the same move.
        if (!trigger.enabled) continue;
        trigger.onCross.raise(&follower);
    }
}

}  // namespace platform
