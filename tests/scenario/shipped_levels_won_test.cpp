// Every shipped level is proven winnable by the solver at the level number it is reached
// at, and the solver's taps win it through the real game, each tap once the board is at
// rest. The teaching levels cannot be lost: the solver finds no tap and no state that
// loses them, and tapping whatever car can leave wins them, as `carpool --headless` plays.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/game_scene_board.hpp"
#include "play/auto_play.hpp"
#include "play/headless_game.hpp"
#include "play/play_level.hpp"
#include "solver/solve.hpp"
#include "support/shipped_level_numbers.hpp"
#include "support/shipped_scene.hpp"

namespace carpool::play {
namespace {

using testing::shippedScene;
using testing::shippedSolveAt;

TEST(ShippedLevels, EveryLevelOfTheSceneIsListed) {
    EXPECT_EQ(shippedScene().levels.size(), testing::shippedLevelNumbers().size());
    EXPECT_EQ(shippedScene().data.selector.levelCount,
              static_cast<int>(shippedScene().levels.size()));
}

class ShippedLevelWin : public ::testing::TestWithParam<int> {};

TEST_P(ShippedLevelWin, IsWonByTheSolversTaps) {
    const int number = GetParam();
    CARPOOL_SKIP_UNLESS_SHIPPED_LEVEL_CHECKED(number);
    ASSERT_LE(static_cast<std::size_t>(number), shippedScene().levels.size());
    PlayRequest request;
    request.level = shippedScene().levels[static_cast<std::size_t>(number - 1)];
    ASSERT_NE(request.level, nullptr);
    request.levelNumber = number;

    const solver::SolveReport solved = solver::solve(*request.level, shippedSolveAt(number));
    ASSERT_EQ(solved.error, "");
    ASSERT_EQ(solved.result, solver::SolveResult::Winnable);
    for (const solver::GridCell& tap : solved.solution)
        request.taps.push_back({tap.x, tap.y, std::nullopt});

    const PlayReport report = playLevel(request);
    ASSERT_EQ(report.error, "");
    EXPECT_EQ(report.outcome, Outcome::Won);
    ASSERT_EQ(report.taps.size(), request.taps.size());
    for (const TapRecord& tap : report.taps)
        EXPECT_EQ(tap.result, TapResult::Departed) << "tap " << tap.x << "," << tap.y;
    EXPECT_EQ(report.coins, 10);
    EXPECT_EQ(report.level, number);
    // The game has nothing to complain about on the way (broken board rules included).
    for (const platform::LogLine& line : report.log)
        EXPECT_LT(line.level, platform::LogLevel::Warning) << line.text;
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevelWin,
                         ::testing::ValuesIn(testing::shippedLevelNumbers()),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

TEST(ShippedLevels, TeachingLevelsCannotBeLostByAnyTap) {
    ASSERT_FALSE(shippedScene().data.selector.tutorialLevels.empty());
    for (int number : shippedScene().data.selector.tutorialLevels) {
        SCOPED_TRACE(number);
        ASSERT_LE(static_cast<std::size_t>(number), shippedScene().levels.size());
        const auto& level = *shippedScene().levels[static_cast<std::size_t>(number - 1)];
        solver::SolveOptions whole = shippedSolveAt(number);
        whole.wholeGame = true;
        const solver::SolveReport solved = solver::solve(level, whole);
        ASSERT_EQ(solved.result, solver::SolveResult::Winnable);
        ASSERT_TRUE(solved.difficulty.complete);
        EXPECT_GT(solved.difficulty.firstTaps, 0);
        EXPECT_EQ(solved.difficulty.losingFirstTaps, 0);
        EXPECT_EQ(solved.difficulty.deadEndShare, 0.0);
    }
}

TEST(ShippedLevels, TeachingLevelsAreWonByTappingAnyCarThatCanLeave) {
    ASSERT_FALSE(shippedScene().data.selector.tutorialLevels.empty());
    for (int number : shippedScene().data.selector.tutorialLevels) {
        SCOPED_TRACE(number);
        ASSERT_LE(static_cast<std::size_t>(number), shippedScene().levels.size());
        HeadlessGame game({shippedScene().levels[static_cast<std::size_t>(number - 1)],
                           std::nullopt,
                           {},
                           number});
        ASSERT_EQ(game.startUp(), "");
        ASSERT_EQ(game.pressPlay(), "");
        game.setFrameLimit(game.framesRun() +
                           static_cast<long long>(kDefaultMaxSeconds / game.frameStep()));
        const std::vector<TapRecord> taps = playMovableCars(game);
        EXPECT_EQ(game.outcome(), Outcome::Won);
        EXPECT_TRUE(game.ended());
        EXPECT_FALSE(taps.empty());
    }
}

}  // namespace
}  // namespace carpool::play
