// Every shipped level suits a phone's finger: on a phone's screen, touches spread as far
// as a finger lands around a car that can leave pick that car at least 95 times in 100,
// over the board at its start and after each tap of the solver's win, picked by the
// game's own touch code. Checked on the common sizes of both kinds of phone.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <tuple>

#include "play/headless_game.hpp"
#include "play/play_level.hpp"
#include "play/tap_accuracy.hpp"
#include "solver/solve.hpp"
#include "support/shipped_level_numbers.hpp"
#include "support/shipped_scene.hpp"

namespace carpool::play {
namespace {

using testing::shippedScene;
using testing::shippedSolveAt;

// The share of touches that must pick the car aimed at.
constexpr double kTapGoal = 0.95;

struct PhoneScreen {
    int width = 0;
    int height = 0;
    std::string name() const { return std::to_string(width) + "x" + std::to_string(height); }
    friend void PrintTo(const PhoneScreen& screen, std::ostream* out) { *out << screen.name(); }
};

const PhoneScreen kPhoneScreens[] = {
    {390, 844},  // the common size of one kind of phone
    {360, 800},  // and of the other
};

// A share as a percentage to the hundredth, for the failure messages.
double percent(double share) {
    return std::round(share * 10000.0) / 100.0;
}

class ShippedTapAccuracy : public ::testing::TestWithParam<std::tuple<int, PhoneScreen>> {};

TEST_P(ShippedTapAccuracy, MeetsTheTapGoal) {
    const auto& [number, screen] = GetParam();
    CARPOOL_SKIP_UNLESS_SHIPPED_LEVEL_CHECKED(number);
    ASSERT_LE(static_cast<std::size_t>(number), shippedScene().levels.size());
    const auto& level = shippedScene().levels[static_cast<std::size_t>(number - 1)];
    ASSERT_NE(level, nullptr);

    const solver::SolveReport solved = solver::solve(*level, shippedSolveAt(number));
    ASSERT_EQ(solved.error, "");
    ASSERT_EQ(solved.result, solver::SolveResult::Winnable);

    HeadlessGame game({level, std::nullopt, {}, number});
    game.engine().screen().resize(screen.width, screen.height);
    ASSERT_EQ(game.startUp(), "");
    ASSERT_EQ(game.pressPlay(), "");
    game.setFrameLimit(game.framesRun() +
                       static_cast<long long>(kDefaultMaxSeconds / game.frameStep()));

    TapAccuracy accuracy;
    ASSERT_EQ(measureTapAccuracy(game, solved.solution, TapAccuracyOptions{}, accuracy), "");
    // Every board up to the win was measured, and each had a car to aim at.
    EXPECT_EQ(accuracy.boards, static_cast<int>(solved.solution.size()) + 1);
    EXPECT_GE(accuracy.touches,
              static_cast<long long>(accuracy.boards) * TapAccuracyOptions{}.touchesPerCar);
    EXPECT_GE(accuracy.share(), kTapGoal)
        << "level " << number << " on a " << screen.name()
        << " screen: " << percent(accuracy.share()) << "% of touches picked their car ("
        << accuracy.picked << " of " << accuracy.touches << "); the worst car, at cell "
        << accuracy.worstX << "," << accuracy.worstY << " after " << accuracy.worstBoard
        << " taps, was picked by " << percent(accuracy.worstCarShare) << "% of its touches";
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedTapAccuracy,
                         ::testing::Combine(::testing::ValuesIn(testing::shippedLevelNumbers()),
                                            ::testing::ValuesIn(kPhoneScreens)),
                         [](const auto& info) {
                             return "Level" + std::to_string(std::get<0>(info.param)) + "_" +
                                    std::get<1>(info.param).name();
                         });

}  // namespace
}  // namespace carpool::play
