/*
 * Estimates the win chance of random tapping by playing whole games from one start state, choosing
 * evenly among the cars that can leave until the game is won, lost or stuck.
 */
#include "solver/random_play.hpp"

namespace carpool::solver {

double randomWinShare(const RulesModel& model, int games, SeededRandom& random) {
    if (games < 1) return 0.0;
    const BoardState start = model.initialState();
    std::vector<Word> state;
    std::vector<Word> next(model.words());
    std::vector<int> leaving;
    int won = 0;
    for (int game = 0; game < games; ++game) {
        state = start.words;
        while (model.outcome(state.data()) == Outcome::Playing) {
            model.findCarsThatCanLeave(state.data(), leaving);
            // Nothing can move with a slot free: the game waits for ever, a loss.
            if (leaving.empty()) break;
            const int cell =
                leaving[static_cast<std::size_t>(random.below(static_cast<int>(leaving.size())))];
            if (!model.tap(state.data(), cell, next.data())) break;
            // The new board becomes the current one without a copy, and the old buffer is
            // overwritten by the next tap.
            state.swap(next);
        }
        if (model.outcome(state.data()) == Outcome::Won) ++won;
    }
    return static_cast<double>(won) / games;
}

}  // namespace carpool::solver
