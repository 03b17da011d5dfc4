// Every shipped level is won by a known tap sequence, played through the real game at the
// level number it is reached at, each tap once the board is at rest; the teaching levels
// are won by tapping whatever car can leave, as `carpool --headless` plays.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/game_scene_board.hpp"
#include "play/auto_play.hpp"
#include "play/headless_game.hpp"
#include "play/play_level.hpp"

namespace carpool::play {
namespace {

struct Solution {
    int level;         // as the player sees it
    const char* taps;  // in the form carpool-tool play --taps takes
};

// Found with carpool-tool play, starting from the moves of the designers' model in
// scripts/make_levels.py.
const Solution kSolutions[] = {
    {1, "0,0 0,2 2,0 2,2"},
    {2, "0,2 1,0 0,0 1,1 3,0 3,2"},
    {3, "0,3 1,2 1,2 2,0 0,1 2,3 3,1 3,3 4,0"},
    {4, "0,2 0,4 2,1 2,4 3,2 4,1 5,2 5,4"},
    {5, "0,4 2,3 2,3 0,2 2,1 3,0 3,4 4,1 5,0 5,2 5,2 6,4"},
};

const BoardSceneSetup& shipped() {
    static const BoardSceneSetup setup = loadBoardSceneSetup();
    return setup;
}

TEST(ShippedLevels, EachHasAKnownWin) {
    EXPECT_EQ(shipped().levels.size(), std::size(kSolutions))
        << "a shipped level without a known winning sequence, or a sequence without a level";
}

class ShippedLevelWin : public ::testing::TestWithParam<Solution> {};

TEST_P(ShippedLevelWin, IsWonByItsTaps) {
    const Solution& solution = GetParam();
    ASSERT_LE(static_cast<std::size_t>(solution.level), shipped().levels.size());
    PlayRequest request;
    request.level = shipped().levels[static_cast<std::size_t>(solution.level - 1)];
    ASSERT_NE(request.level, nullptr);
    request.levelNumber = solution.level;
    const TapListResult taps = parseTaps(solution.taps);
    ASSERT_EQ(taps.error, "");
    request.taps = taps.taps;

    const PlayReport report = playLevel(request);
    ASSERT_EQ(report.error, "");
    EXPECT_EQ(report.outcome, Outcome::Won);
    ASSERT_EQ(report.taps.size(), taps.taps.size());
    for (const TapRecord& tap : report.taps)
        EXPECT_EQ(tap.result, TapResult::Departed) << "tap " << tap.x << "," << tap.y;
    EXPECT_EQ(report.coins, 10);
    EXPECT_EQ(report.level, solution.level);
    // The game has nothing to complain about on the way (broken board rules included).
    for (const platform::LogLine& line : report.log)
        EXPECT_LT(line.level, platform::LogLevel::Warning) << line.text;
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevelWin, ::testing::ValuesIn(kSolutions),
                         [](const auto& info) {
                             return "Level" + std::to_string(info.param.level);
                         });

TEST(ShippedLevels, TeachingLevelsAreWonByTappingAnyCarThatCanLeave) {
    ASSERT_FALSE(shipped().data.selector.tutorialLevels.empty());
    for (int number : shipped().data.selector.tutorialLevels) {
        SCOPED_TRACE(number);
        ASSERT_LE(static_cast<std::size_t>(number), shipped().levels.size());
        HeadlessGame game(
            {shipped().levels[static_cast<std::size_t>(number - 1)], std::nullopt, {}, number});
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
