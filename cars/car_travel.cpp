// The car's way from its cell to its slot: the grid path, the step onto the road, the
// ride along the road and the drive into the slot.

#include "board/game_manager.hpp"
#include "board/settings_script.hpp"
#include "boarding/field_script.hpp"
#include "cars/clickable_object.hpp"
#include "cars/design_handler.hpp"
#include "cars/waypoint.hpp"
#include "platform/core/game_object.hpp"
#include "platform/render/data/render_components.hpp"
#include "platform/spline/spline_follower.hpp"
#include "platform/spline/spline_road.hpp"
#include "platform/tween/tween.hpp"
#include "shell/game_sounds.hpp"

namespace carpool {

namespace {

// A speed of zero or below gives a duration of 0 instead of a division by zero; otherwise 6 units
// at speed 3 take 2 seconds.
float travelTime(float distance) {
    return SettingsScript::moveSpeed > 0.0f ? distance / SettingsScript::moveSpeed : 0.0f;
}

// The road the follower is attached to, else the controller's.
platform::SplineRoad* roadOf(const platform::SplineFollower* follower) {
    // May still end up null when neither the follower nor the controller has a road, so callers
    // test the result.
    if (follower && follower->road()) return follower->road();
    return GameManager::instance ? GameManager::instance->spline : nullptr;
}

bool roadBoarding() {
    return SettingsScript::instance && SettingsScript::instance->midToTop;
}

}  // namespace

// The follower gets its speed once, here, while each tween reads moveSpeed when it is built; a
// later change to moveSpeed reaches the tweens but not the ride along the road.
void ClickableObject::onStart() {
    if (splineFollower) splineFollower->followSpeed = SettingsScript::moveSpeed;
}

// Starts a chain in which each stage launches the next on completion: grid path, step onto the
// road, following the road, then OnCrossPark at the slot's trigger. The slot must already be in
// myParkField to be marked as awaiting a car; Park clears that mark on arrival.
void ClickableObject::MovePath(const std::vector<Waypoint*>& path) {
    std::vector<glm::vec3> points = GameManager::GetMoves(nullptr, path);
    // Measured before the points are moved into the tween, which leaves the vector unusable for
    // this.
    const float d = GameManager::CalculateTotalDistance(points);
    if (myParkField) myParkField->isMoving = true;
    if (designHandler) {
        designHandler->Move(true);
        if (designHandler->psActive) designHandler->psActive->play();
    }
    // A refusal's jolt may still be running; it ends where it began, so end it there now
    // rather than let it pull the car back while it drives.
    platform::tween::completeAll(transform(), false);
    // With no points there is no tween whose completion could carry the chain on, so the next
    // stage is called directly.
    if (points.empty()) {
        GoToSplineMiddle();
        return;
    }
    platform::tween::movePath(transform(), std::move(points), travelTime(d),
                              platform::CurveType::CatmullRom)
        .setEase(platform::Ease::Linear)
        .setResolution(10)
        .setLookAhead(0.05f)
        .linkTo(lifetime())
        .onComplete([this] { GoToSplineMiddle(); });
}

void ClickableObject::GoToSplineMiddle() {
    platform::SplineRoad* road = roadOf(splineFollower);
    if (!road) return;
    GameSounds::Play(GameSound::Leave);
    const glm::vec3 here = transform().position();
    std::vector<glm::vec3> points{here, road->project(here).position};
    const float d = GameManager::CalculateTotalDistance(points);
    platform::tween::movePath(transform(), std::move(points), travelTime(d),
                              platform::CurveType::Linear)
        .setEase(platform::Ease::Linear)
        .setResolution(10)
        .linkTo(lifetime())
        .onComplete([this] {
            // Following starts only once the car is on the road; earlier, the follower and the
            // tween would both be setting its position.
            if (splineFollower) splineFollower->setFollow(true);
        });
}

// SetTrigger subscribes every car it is called on to all the park triggers, so this also runs when
// another car crosses. Only the car's own follower, at the field it is heading for, leads to
// parking.
void ClickableObject::OnCrossPark(platform::SplineFollower* user) {
    if (!user) return;
    if (user == splineFollower && triggedField && triggedField == myParkField) {
        if (roadBoarding())
            CheckPark();
        else
            Park();
    }
    // Whoever crossed, the mark lasts only for this crossing.
    triggedField = nullptr;
}

void ClickableObject::CheckPark() {
    CheckTopToCollect();
    CheckTriggerGroup();
    // Both calls above run first so that this reads the lists as they leave them. In road
    // boarding, 2 aboard with nobody pending parks, while 3 aboard, or 2 aboard with 1 still in
    // willCollect, keeps the car following the road.
    if ((collectableObjects.size() != 3 || !roadBoarding()) && willCollect.empty()) Park();
}

void ClickableObject::Park() {
    // The follower must let go before the tween below takes over the position.
    if (splineFollower) splineFollower->setFollow(false);
    FieldScript* slot = myParkField;
    if (!slot) return;
    // The car stops 0.2 short of the slot's position along z: a slot at z = 5 gives 4.8.
    std::vector<glm::vec3> points{transform().position(),
                                  slot->transform().position() - 0.2f * glm::vec3(0, 0, 1)};
    const float d = GameManager::CalculateTotalDistance(points);
    platform::tween::movePath(transform(), std::move(points), travelTime(d),
                              platform::CurveType::CatmullRom)
        .setEase(platform::Ease::Linear)
        .setResolution(10)
        .setLookAhead(0.05f)
        .linkTo(lifetime())
        .linkTo(slot->lifetime())
        .onComplete([this, slot] {
            atPark = true;
            GameSounds::Play(GameSound::Park);
            slot->isMoving = false;
            // In road boarding this can fill the car and run CheckFinish before returning, which
            // clears myParkField and empties the slot. The lines after it therefore rely on
            // neither.
            slot->CheckCollectColor();
            transform().setLocalEulerAngles({0.0f, 180.0f, 0.0f});
            if (designHandler) designHandler->Move(false);
            // The boarding check returns without a lose check once it has set passengers walking,
            // so one is requested here too.
            if (GameManager::instance) GameManager::instance->CheckLose();
        });
}

// Group 0 triggers lead to parking and group 1 triggers to collecting; further groups are ignored.
// Each call adds another set of handlers, so a second call on the same car would make every
// crossing report twice.
void ClickableObject::SetTrigger() {
    platform::SplineRoad* road = roadOf(splineFollower);
    if (!road) return;
    for (int g = 0; g < static_cast<int>(road->triggerGroupCount()); ++g) {
        platform::SplineTriggerGroup* group = road->triggerGroup(g);
        if (!group || g > 1) continue;
        for (std::size_t t = 0; t < group->size(); ++t) {
            if (g == 0)
                (*group)[t].onCross.add([this](platform::SplineFollower* f) { OnCrossPark(f); },
                                        lifetime());
            else
                (*group)[t].onCross.add([this](platform::SplineFollower* f) { OnCrossCollect(f); },
                                        lifetime());
        }
    }
}

platform::SplineTrigger* ClickableObject::GetTrigger(platform::SplineRoad* spline, int groupIndex,
                                                     int triggerIndex) {
    if (!spline || groupIndex < 0 || triggerIndex < 0) return nullptr;
    platform::SplineTriggerGroup* group = spline->triggerGroup(groupIndex);
    // An index equal to the size is already out of range: with 4 triggers, 0 to 3 are valid and 4
    // gives null.
    if (!group || static_cast<std::size_t>(triggerIndex) >= group->size()) return nullptr;
    return &(*group)[static_cast<std::size_t>(triggerIndex)];
}

}  // namespace carpool
