#include "play/auto_play.hpp"

#include "board/game_manager.hpp"
#include "cars/clickable_object.hpp"
#include "platform/core/game_object.hpp"

namespace carpool::play {

namespace {

// A car standing on its cell with a way out; whether a slot is free shows at the tap.
const ClickableObject* firstMovableCar(const GameManager& board) {
    for (const ClickableObject* car : board.clickables) {
        if (!car->gameObject().activeInHierarchy() || car->mechanicType != MechanicType::Color)
            continue;
        if (!car->IsClickable() || car->myParkField || car->isFull || car->atPark || !car->field)
            continue;
        if (!board.field_bottom.contains(car->field->x, car->field->y)) continue;
        if (board.field_bottom(car->field->x, car->field->y)->mechanicType != MechanicType::Color)
            continue;
        return car;
    }
    return nullptr;
}

}  // namespace

std::vector<TapRecord> playMovableCars(HeadlessGame& game) {
    std::vector<TapRecord> taps;
    while (game.outcome() == Outcome::Playing) {
        if (!game.runUntil([&] { return game.atRest() || game.outcome() != Outcome::Playing; }))
            break;
        if (game.outcome() != Outcome::Playing) break;
        const ClickableObject* car = firstMovableCar(game.board());
        if (!car) break;
        std::optional<TapRecord> tap = game.tapCell(car->field->x, car->field->y);
        if (!tap) break;
        taps.push_back(*tap);
        // At rest a refused tap changes nothing, so every further one would be refused too.
        if (tap->result != TapResult::Departed) break;
    }
    game.runUntil([&] { return game.ended() && game.atRest(); });
    return taps;
}

}  // namespace carpool::play
