/*
 * Estimates how often a scattered touch picks the car it was meant for. measureTapAccuracy plays a
 * solution tap by tap and lets the board come to rest before each measurement. measureBoard adds
 * to the one TapAccuracy passed along, so the totals and the worst car cover the whole walk.
 */
#include "play/tap_accuracy.hpp"

#include <random>

#include "board/game_manager.hpp"
#include "cars/car_touch.hpp"
#include "cars/clickable_object.hpp"

namespace carpool::play {

void measureBoard(HeadlessGame& game, const TapAccuracyOptions& options, int board,
                  TapAccuracy& into) {
    const GameManager& gm = game.board();
    // Millimetres become pixels here: 1.5 mm at 16 pixels per millimetre scatters with a deviation
    // of 24 pixels on each axis.
    const float spread = options.sigmaMm * game.engine().screen().pixelsPerMillimetre;
    // One stream per board, so a board's figure does not depend on the boards before it.
    std::mt19937 random(options.seed + static_cast<unsigned>(board) * 7919u);
    std::normal_distribution<float> error(0.0f, spread);
    ++into.boards;
    for (ClickableObject* car : gm.clickables) {
        if (!car || !takesTouches(gm, *car) || !car->IsClickable()) continue;
        const std::optional<Footprint> footprint = carFootprint(game.engine(), *car);
        if (!footprint) continue;
        const glm::vec2 aim = footprint->center();
        int picked = 0;
        for (int i = 0; i < options.touchesPerCar; ++i) {
            const glm::vec2 point = aim + glm::vec2(error(random), error(random));
            picked += game.carTouchedAt(point) == car ? 1 : 0;
        }
        into.touches += options.touchesPerCar;
        into.picked += picked;
        const double share =
            options.touchesPerCar ? static_cast<double>(picked) / options.touchesPerCar : 1.0;
        // Strictly less, so the first car keeps its place on a tie. With no touches per car the
        // share is 1.0 and no car is recorded.
        if (share < into.worstCarShare) {
            into.worstCarShare = share;
            into.worstX = car->field->x;
            into.worstY = car->field->y;
            into.worstBoard = board;
        }
    }
}

std::string measureTapAccuracy(HeadlessGame& game, const std::vector<solver::GridCell>& solution,
                               const TapAccuracyOptions& options, TapAccuracy& into) {
    // A solution of n taps has n + 1 boards to measure, so the exit sits after the measurement and
    // before solution[i] is read. A game that ends early also counts as success.
    for (std::size_t i = 0;; ++i) {
        if (!game.runUntil([&] { return game.atRest(); })) return "the board did not come to rest";
        measureBoard(game, options, static_cast<int>(i), into);
        if (i == solution.size() || game.ended()) return {};
        const std::optional<TapRecord> tap = game.tapCell(solution[i].x, solution[i].y);
        if (!tap || tap->result != TapResult::Departed)
            return "tap " + std::to_string(i + 1) + " sent no car off";
    }
}

}  // namespace carpool::play
