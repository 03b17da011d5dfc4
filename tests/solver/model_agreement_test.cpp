// The rules model against the real game: random tap sequences on random small boards and
// on every shipped level, played through the game headless and through the model side by
// side (side_by_side.hpp). A disagreement prints the board in the tests' notation and the
// taps that led to it.
//
// The CI share is small. A longer run: CARPOOL_AGREEMENT_BOARDS=<small boards>,
// CARPOOL_AGREEMENT_CROWDED=<crowded boards>, CARPOOL_AGREEMENT_RUNS=<runs per shipped
// level> and CARPOOL_AGREEMENT_SEED=<seed>, e.g.
//   CARPOOL_AGREEMENT_BOARDS=2000 build/release/bin/test_solver --gtest_filter='ModelAgreement.*'

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <random>
#include <string>

#include "content/game_scene_board.hpp"
#include "random_boards.hpp"
#include "side_by_side.hpp"
#include "support/game_scene_run.hpp"
#include "support/shipped_level_numbers.hpp"

namespace carpool::testing {
namespace {

int fromEnvironment(const char* name, int fallback) {
    const char* text = std::getenv(name);
    if (!text || !*text) return fallback;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    return (*end == '\0' && value >= 0 && value <= 1'000'000) ? static_cast<int>(value) : fallback;
}

struct Tally {
    int boards = 0;
    int taps = 0;
    int disagreements = 0;
};

// Taps at random until the level ends or `maxTaps`: mostly cars that can leave, now and
// then any car or any cell (which must change nothing). Fails with the board and the taps
// at the first disagreement.
void playAtRandom(SideBySide& run, std::mt19937& rng, int maxTaps, const std::string& board,
                  Tally& tally) {
    ++tally.boards;
    const std::string started = run.start();
    if (!started.empty()) {
        ++tally.disagreements;
        ADD_FAILURE() << "at the start:\n" << started << "board:\n" << board;
        return;
    }
    const solver::LevelRules& rules = run.model().rules();
    std::string taps;
    std::vector<int> leaving;
    for (int t = 0; t < maxTaps && run.playing(); ++t) {
        run.model().findCarsThatCanLeave(run.state().words.data(), leaving);
        const int roll = std::uniform_int_distribution<int>(0, 9)(rng);
        int cell = std::uniform_int_distribution<int>(0, rules.width * rules.height - 1)(rng);
        if (!leaving.empty() && roll < 8)
            cell = leaving[std::uniform_int_distribution<std::size_t>(0, leaving.size() - 1)(rng)];
        const int x = cell % rules.width;
        const int y = cell / rules.width;
        taps += (taps.empty() ? "" : " ") + std::to_string(x) + "," + std::to_string(y);
        ++tally.taps;
        const std::string differs = run.tap(x, y);
        if (!differs.empty()) {
            ++tally.disagreements;
            ADD_FAILURE() << "after the taps \"" << taps << "\":\n"
                          << differs << "board:\n"
                          << board;
            return;
        }
    }
}

// Hundreds of game runs: their start-up lines would bury a failure.
class ModelAgreement : public ::testing::Test {
  protected:
    void SetUp() override { platform::log::setStderrEnabled(false); }
    void TearDown() override { platform::log::setStderrEnabled(true); }
};

TEST_F(ModelAgreement, RandomBoards) {
    const int boards = fromEnvironment("CARPOOL_AGREEMENT_BOARDS", 30);
    std::mt19937 rng(static_cast<unsigned>(fromEnvironment("CARPOOL_AGREEMENT_SEED", 12)));
    Tally tally;
    for (int b = 0; b < boards; ++b) {
        const BoardLayout layout = randomBoard(rng);
        SideBySide run(levelFromLayout(layout), GameSceneRun::sceneDataFor(layout), layout.level);
        playAtRandom(run, rng, 10, layoutText(layout), tally);
    }
    std::cout << "random boards: " << tally.boards << ", taps: " << tally.taps
              << ", disagreements: " << tally.disagreements << "\n";
}

TEST_F(ModelAgreement, CrowdedRandomBoards) {
    const int boards = fromEnvironment("CARPOOL_AGREEMENT_CROWDED", 6);
    std::mt19937 rng(static_cast<unsigned>(fromEnvironment("CARPOOL_AGREEMENT_SEED", 12)));
    Tally tally;
    for (int b = 0; b < boards; ++b) {
        const BoardLayout layout = randomBoard(rng, kCrowdedBoards);
        SideBySide run(levelFromLayout(layout), GameSceneRun::sceneDataFor(layout), layout.level);
        playAtRandom(run, rng, 25, layoutText(layout), tally);
    }
    std::cout << "crowded boards: " << tally.boards << ", taps: " << tally.taps
              << ", disagreements: " << tally.disagreements << "\n";
}

const BoardSceneSetup& shippedSetup() {
    static const BoardSceneSetup setup = loadBoardSceneSetup();
    return setup;
}

// One entry per shipped level, so the levels run side by side.
class ShippedLevelAgreement : public ModelAgreement, public ::testing::WithParamInterface<int> {};

TEST_P(ShippedLevelAgreement, RandomTaps) {
    const BoardSceneSetup& shipped = shippedSetup();
    const int number = GetParam();
    CARPOOL_SKIP_UNLESS_SHIPPED_LEVEL_CHECKED(number);
    ASSERT_LE(static_cast<std::size_t>(number), shipped.levels.size());
    const std::size_t i = static_cast<std::size_t>(number - 1);
    ASSERT_NE(shipped.levels[i], nullptr);
    const int runs = fromEnvironment("CARPOOL_AGREEMENT_RUNS", 2);
    std::mt19937 rng(static_cast<unsigned>(fromEnvironment("CARPOOL_AGREEMENT_SEED", 12) + number));
    Tally tally;
    for (int r = 0; r < runs; ++r) {
        SideBySide run(shipped.levels[i], shipped.data, number);
        playAtRandom(run, rng, 20, "shipped level " + std::to_string(number), tally);
    }
    std::cout << "shipped level " << number << ": " << tally.boards << " runs, taps: " << tally.taps
              << ", disagreements: " << tally.disagreements << "\n";
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedLevelAgreement, ::testing::ValuesIn(shippedLevelNumbers()),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
}  // namespace carpool::testing
