/*
 * Keeps an object's place on a road as a fraction of its length. Each update turns speed and frame
 * time into a distance, which move converts to a new fraction before placing the object and
 * reporting forward crossings. Without a live road, moving and placing do nothing.
 */
#include "platform/spline/spline_follower.hpp"

#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/transform.hpp"

namespace platform {

void SplineFollower::setRoad(SplineRoad* road) {
    road_ = road;
    // Kept beside the raw pointer so that road() can detect a destroyed road without dereferencing
    // it.
    roadLifetime_ = road ? road->lifetime() : Lifetime{};
}

SplineRoad* SplineFollower::road() const {
    if (!road_ || expired(roadLifetime_)) return nullptr;
    return road_;
}

void SplineFollower::setFollow(bool follow) {
    if (follow && !follow_) {
        // Repeating setFollow(true) while following keeps percent_ as it is.
        if (SplineRoad* r = road()) percent_ = r->project(transform().position()).percent;
    }
    follow_ = follow;
    if (follow) resumeUpdate();
}

void SplineFollower::setPercent(double percent) {
    SplineRoad* r = road();
    percent_ = r ? r->normalizePercent(percent) : percent;
    place();
}

void SplineFollower::onUpdate() {
    // Not following, the update has nothing to do until setFollow switches it on.
    if (!follow_) {
        pauseUpdate();
        return;
    }
    move(static_cast<double>(followSpeed) * engine().time().deltaTime);
}

void SplineFollower::move(double distance) {
    SplineRoad* r = road();
    if (!r) return;
    const double length = r->length();
    if (length <= 0.0) return;
    const double from = percent_;
    const double delta = distance / length;
    if (delta <= 0.0) {
        percent_ = r->normalizePercent(from + delta);
        place();
        return;
    }
    // Left unwrapped on a closed road so that reached - from stays the fraction travelled: 0.95
    // plus 0.1 gives 1.05, not 0.05. An open road stops at 1 and reports 0.05.
    const double reached = r->closed() ? from + delta : std::min(1.0, from + delta);
    percent_ = r->normalizePercent(reached);
    // The object is on its new place before any listener looks at it.
    place();
    r->fireCrossings(*this, from, reached - from);
}

void SplineFollower::place() {
    SplineRoad* r = road();
    if (!r) return;
    const SplineSample s = r->evaluate(percent_);
    transform().setPosition(s.position);
    // A zero direction gives no facing, so the old rotation stays.
    if (applyRotation && glm::length(s.direction) > 0.0f) {
        const glm::vec3 facing = followSpeed < 0.0f ? -s.direction : s.direction;
        transform().setRotation(Transform::lookRotation(facing));
    }
}

}  // namespace platform
