#include "solver/random_play.hpp"

#include <cmath>

namespace carpool::solver {

namespace {

// Plays `games` games from the level's start, each tap chosen by `pick` from the cars
// that can leave (never empty); the share won.
template <typename Pick>
double winShare(const RulesModel& model, int games, Pick&& pick) {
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
            if (!model.tap(state.data(), pick(state.data(), leaving), next.data())) break;
            state.swap(next);
        }
        if (model.outcome(state.data()) == Outcome::Won) ++won;
    }
    return static_cast<double>(won) / games;
}

// Passengers gone from the columns.
std::uint32_t passengersGone(const RulesModel& model, const Word* state) {
    std::uint32_t gone = 0;
    for (int c = 0; c < model.rules().columnCount(); ++c)
        gone += readBits(state, model.layout().columnFront(c));
    return gone;
}

}  // namespace

double randomWinShare(const RulesModel& model, int games, SeededRandom& random) {
    return winShare(model, games, [&random](const Word*, const std::vector<int>& leaving) {
        return leaving[static_cast<std::size_t>(random.below(static_cast<int>(leaving.size())))];
    });
}

double greedyWinShare(const RulesModel& model, int games, SeededRandom& random) {
    std::vector<Word> after(model.words());
    std::vector<int> best;
    return winShare(model, games, [&](const Word* state, const std::vector<int>& leaving) {
        // Every car listed can leave and a slot is free while the game goes on.
        const std::uint32_t before = passengersGone(model, state);
        std::uint32_t most = 0;
        best.clear();
        for (const int cell : leaving) {
            model.sendOff(state, cell, after.data());
            const std::uint32_t taken = passengersGone(model, after.data()) - before;
            if (best.empty() || taken > most) {
                most = taken;
                best.assign(1, cell);
            } else if (taken == most) {
                best.push_back(cell);
            }
        }
        return best[static_cast<std::size_t>(random.below(static_cast<int>(best.size())))];
    });
}

SampledShare sampledShare(double share, int games) {
    SampledShare s;
    s.games = games;
    s.share = share;
    if (games < 1) {
        s.error = 1.0;
    } else if (share <= 0.0 || share >= 1.0) {
        // No spread in the sample: the share is within 3 / games of it (the rule of three).
        s.error = 3.0 / games;
    } else {
        s.error = 1.96 * std::sqrt(share * (1.0 - share) / games);
    }
    return s;
}

}  // namespace carpool::solver
