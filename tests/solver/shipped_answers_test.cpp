// The solver's answers on the first shipped pack of 50 levels (kept in tests/solver/pack50,
// as it shipped), as they were before its search was made faster: every level winnable with one tap
// per car; where the whole game fits in the default limit, the same count of states and the same
// figures; where the search stops short, a random and a greedy player's sampled games, and the band
// the level was made for.

#include <gtest/gtest.h>

#include <optional>

#include "board/level_asset_file.hpp"
#include "content/game_scene_board.hpp"
#include "solver/difficulty_band.hpp"
#include "solver/solve.hpp"
#include "support/shipped_level_numbers.hpp"

namespace carpool::testing {
namespace {

const SceneData::Settings& gameScene() {
    static const SceneData::Settings scene = loadBoardSceneSetup().data.settings;
    return scene;
}

const std::filesystem::path kPack50 = CARPOOL_SOURCE_ASSETS "/../tests/solver/pack50";

std::vector<int> pack50Numbers() {
    const auto list = nlohmann::json::parse(readText(kPack50 / "levels.json"));
    std::vector<int> numbers(list.size());
    for (std::size_t i = 0; i < numbers.size(); ++i) numbers[i] = static_cast<int>(i) + 1;
    return numbers;
}

LevelScriptable pack50Level(int number) {
    const auto list = nlohmann::json::parse(readText(kPack50 / "levels.json"));
    const LevelAssetResult read =
        readLevelAsset(kPack50 / list[static_cast<std::size_t>(number - 1)].get<std::string>());
    return read ? *read.level : LevelScriptable{};
}

struct WholeGame {
    std::size_t states = 0;
    int firstTaps = 0;
    int losingFirstTaps = 0;
    double deadEndShare = 0.0;
    double randomWinChance = 0.0;
};

struct ShippedAnswer {
    int solutionTaps = 0;
    int band = 0;                    // the band assets/levels/pack.txt made the level for
    std::optional<WholeGame> whole;  // where the default limit holds the whole game
};

// Per level from 1, as `carpool-tool solve` printed them (shares to the millionth).
const std::vector<ShippedAnswer>& answers() {
    static const std::vector<ShippedAnswer> table = [] {
        std::vector<ShippedAnswer> t{
            {4, 1, WholeGame{11, 2, 0, 0.0, 1.0}},
            {12, 1, WholeGame{1456, 4, 0, 0.0, 1.0}},
            {16, 2, WholeGame{25880, 4, 0, 0.0, 1.0}},
            {18, 2, WholeGame{60141, 4, 0, 0.0, 1.0}},
            {17, 2, WholeGame{46862, 5, 0, 0.0, 1.0}},
            {20, 3, WholeGame{1347305, 5, 0, 0.14712, 0.7383}},
            {19, 3, WholeGame{58828, 5, 0, 0.098915, 0.823704}},
        };
        const int taps[] = {24, 23, 24, 27, 37, 35, 36, 25, 33, 41, 34, 39, 33, 44, 41,
                            38, 49, 47, 42, 45, 48, 61, 48, 59, 56, 64, 62, 65, 59, 62,
                            65, 76, 80, 65, 72, 79, 88, 85, 77, 76, 84, 96, 96};
        const int bands[] = {4, 4, 3, 4, 4, 5, 5, 4, 5, 5, 6, 6, 5, 5, 6, 6, 6, 7, 5, 7, 7, 8,
                             6, 6, 7, 7, 7, 8, 6, 7, 8, 8, 9, 7, 8, 8, 9, 9, 7, 8, 9, 9, 10};
        static_assert(std::size(taps) == std::size(bands));
        for (std::size_t i = 0; i < std::size(taps); ++i) t.push_back({taps[i], bands[i], {}});
        return t;
    }();
    return table;
}

solver::SolveOptions optionsAt(int number) {
    solver::SolveOptions options;
    options.scene = gameScene();
    options.levelNumber = number;
    options.estimateGames = solver::kEstimateGames;
    return options;
}

class ShippedAnswers : public ::testing::TestWithParam<int> {};

TEST(ShippedAnswersTable, HasEveryLevel) {
    EXPECT_EQ(answers().size(), pack50Numbers().size());
}

TEST_P(ShippedAnswers, StayAsTheyWere) {
    const int number = GetParam();
    CARPOOL_SKIP_UNLESS_SHIPPED_LEVEL_CHECKED(number);
    ASSERT_LE(static_cast<std::size_t>(number), answers().size());
    const ShippedAnswer& expected = answers()[static_cast<std::size_t>(number - 1)];
    const LevelScriptable level = pack50Level(number);

    // Within the generator's whole-game budget only the teaching levels are measured
    // whole; the rest are sampled as the generator sampled them, so the band agrees.
    solver::SolveOptions small = optionsAt(number);
    small.maxStates = solver::kWholeGameStates;
    const solver::SolveReport sampled = solver::solve(level, small);
    ASSERT_EQ(sampled.result, solver::SolveResult::Winnable);
    EXPECT_EQ(sampled.difficulty.solutionTaps, expected.solutionTaps);
    EXPECT_EQ(solver::bandOf(sampled), expected.band);
    const bool teaching = number <= 2;
    EXPECT_EQ(sampled.difficulty.complete, teaching);
    EXPECT_EQ(sampled.difficulty.randomPlayer.has_value(), !teaching);
    EXPECT_EQ(sampled.difficulty.greedyPlayer.has_value(), !teaching);
    if (!teaching) {
        EXPECT_EQ(sampled.limit, solver::SearchLimit::States);
        for (const solver::SampledShare& s :
             {*sampled.difficulty.randomPlayer, *sampled.difficulty.greedyPlayer}) {
            EXPECT_EQ(s.games, solver::kEstimateGames);
            EXPECT_GE(s.share, 0.0);
            EXPECT_LE(s.share, 1.0);
            EXPECT_GT(s.error, 0.0);
            EXPECT_LT(s.error, 0.05);
        }
    }

    if (!expected.whole) return;
    const solver::SolveReport whole = solver::solve(level, optionsAt(number));
    ASSERT_EQ(whole.result, solver::SolveResult::Winnable);
    const solver::Difficulty& d = whole.difficulty;
    ASSERT_TRUE(d.complete);
    EXPECT_EQ(whole.limit, solver::SearchLimit::None);
    EXPECT_FALSE(d.randomPlayer.has_value());
    EXPECT_EQ(d.solutionTaps, expected.solutionTaps);
    EXPECT_EQ(whole.states, expected.whole->states);
    EXPECT_EQ(d.firstTaps, expected.whole->firstTaps);
    EXPECT_EQ(d.losingFirstTaps, expected.whole->losingFirstTaps);
    EXPECT_NEAR(d.deadEndShare, expected.whole->deadEndShare, 5e-7);
    EXPECT_NEAR(d.randomWinChance, expected.whole->randomWinChance, 5e-7);
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedAnswers, ::testing::ValuesIn(pack50Numbers()),
                         [](const auto& info) { return "level" + std::to_string(info.param); });

}  // namespace
}  // namespace carpool::testing
