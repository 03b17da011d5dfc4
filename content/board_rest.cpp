/*
 * Tells whether anything on the board is still moving or about to move. The checks go from tweens
 * and the fade to cars, slots and waiting passengers, and the first busy one ends the test with
 * false; a tween service or fade that does not exist counts as still.
 */
#include "content/board_rest.hpp"

#include "board/game_manager.hpp"
#include "boarding/collectable_object.hpp"
#include "boarding/field_script.hpp"
#include "cars/clickable_object.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/spline/spline_follower.hpp"
#include "platform/tween/tween_scheduler.hpp"
#include "shell/fade_script.hpp"

namespace carpool {

namespace {

// Cars on the road move with their follower; everything else that moves is a tween.
bool carMoving(const ClickableObject& car) {
    if (!car.gameObject().activeInHierarchy()) return false;
    if (car.splineFollower && car.splineFollower->follow()) return true;
    // A pending call keeps the car busy although neither a follower nor a tween moves it yet.
    return car.isInvoking("ActiveTube");
}

}  // namespace

bool boardAtRest(const platform::Engine& engine, const GameManager& board) {
    if (const auto* tweens = engine.findService<platform::TweenScheduler>())
        if (tweens->hasPendingWork()) return false;
    if (FadeScript::fadeScript && FadeScript::fadeScript->animate) return false;
    for (const ClickableObject* car : board.clickables)
        if (car && carMoving(*car)) return false;
    // A slot that stands still is busy too while its queue has entries.
    for (const FieldScript* slot : board.field_middle)
        if (slot && (slot->isMoving || !slot->queue.empty())) return false;
    for (const auto& column : board.field_top)
        for (const CollectableObject* passenger : column)
            if (passenger && passenger->isMoving) return false;
    return true;
}

}  // namespace carpool
